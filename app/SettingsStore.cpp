#include "app/SettingsStore.h"

#include <utility>
#include <vector>

namespace {

constexpr std::string_view kInstalled = "Installed";
constexpr std::string_view kHotkey = "hotkey";
constexpr std::string_view kHotkeyNoteShown = "HotkeyNoteShown";

// A value of up to four bytes is a little-endian number with its missing high bytes 0;
// anything longer is not a 32-bit number.
std::optional<std::uint32_t> AsNumber(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > 4) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return number;
}

}  // namespace

SettingsStore::SettingsStore(std::string key_name) : key_(std::move(key_name)) {}

bool SettingsStore::IsInstalled() const {
    return ReadNumber(kInstalled) == 1u;
}

// A value longer than four bytes cannot be read as a hot key, so it counts as none: 0.
std::uint32_t SettingsStore::ReadHotkey() {
    return ReadNumber(kHotkey).value_or(0);
}

void SettingsStore::WriteHotkey(std::uint32_t value) {
    key_.SetDword(kHotkey, value);
}

bool SettingsStore::ReadReachNoteShown() {
    return ReadNumber(kHotkeyNoteShown).value_or(0) != 0;
}

void SettingsStore::WriteReachNoteShown() {
    key_.SetDword(kHotkeyNoteShown, 1);
}

bool SettingsStore::CreateSettingsKey() {
    return key_.Create();
}

// Reports the mark itself: a key created but left without "Installed" = 1 is not installed.
bool SettingsStore::MarkInstalled() {
    return key_.Create() && key_.SetDword(kInstalled, 1);
}

void SettingsStore::DeleteSettingsKey() {
    key_.Delete();
}

void SettingsStore::RemoveAbandonedWrites() {
    key_.RemoveAbandonedWrites();
}

std::optional<std::uint32_t> SettingsStore::ReadNumber(std::string_view value_name) const {
    const auto bytes = key_.Query(value_name);
    return bytes ? AsNumber(*bytes) : std::nullopt;
}
