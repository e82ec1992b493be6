#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/IBossKeyStore.h"
#include "platform/SettingsKey.h"

// The program's per-user settings: whether it was installed, the boss key, and whether the
// player heard how far the key reaches. Every
// operation does its one read or write and keeps nothing open; failures show in the result
// only.
class SettingsStore : public IBossKeyStore {
  public:
    // The key the settings live in; the program passes "QuelmMicroClient".
    explicit SettingsStore(std::string key_name);

    // True only when "Installed" reads as the number 1.
    bool IsInstalled() const;
    std::uint32_t ReadHotkey() override;
    void WriteHotkey(std::uint32_t value) override;
    bool ReadReachNoteShown() override;
    void WriteReachNoteShown() override;
    // True when the key exists afterwards.
    bool CreateSettingsKey();
    // Creates the key when needed; true when "Installed" = 1 was stored.
    bool MarkInstalled();
    // Removes the key with all its values at once.
    void DeleteSettingsKey();
    // Removes what writes of the key cut short left behind.
    void RemoveAbandonedWrites();

  private:
    std::optional<std::uint32_t> ReadNumber(std::string_view value_name) const;

    platform::SettingsKey key_;
};
