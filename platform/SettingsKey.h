#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One per-user settings key: named values of raw bytes, kept in one file. Each call does its
// own read or write and keeps nothing open, so several objects on one key always agree.
// A file this system cannot read as a key (damaged, truncated, foreign) holds no values.
class SettingsKey {
  public:
    // A single file-name component such as "QuelmMicroClient"; any other name never exists.
    explicit SettingsKey(std::string key_name);

    bool Exists() const;
    // True when the key exists afterwards. A damaged file in the key's place is kept beside
    // it, never overwritten.
    bool Create();
    // The value's bytes; nullopt when the key or the value is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> Query(std::string_view value_name) const;
    // Stores 4 bytes little-endian, typed as a 32-bit number. Never creates the key: false
    // when it is missing, the name cannot be stored, or the write failed.
    bool SetDword(std::string_view value_name, std::uint32_t value);
    // Removes the key with all its values at once.
    void Delete();
    // Removes what writes cut short (a killed process) left beside the key; never a write
    // that another process may be making now.
    void RemoveAbandonedWrites();

  private:
    std::string key_name_;
};

// What Query and SetDword make of a key file's text, without the file: the value's bytes, and
// the text SetDword writes (nullopt where SetDword would fail). For the fuzz tests.
std::optional<std::vector<std::uint8_t>> QueryKeyText(std::string_view text,
                                                      std::string_view value_name);
std::optional<std::string> SetDwordInKeyText(std::string_view text, std::string_view value_name,
                                             std::uint32_t value);

}  // namespace platform
