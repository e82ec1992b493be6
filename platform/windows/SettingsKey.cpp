#include "platform/SettingsKey.h"

#include <utility>

#include "platform/windows/RegistryKey.h"
#include "platform/windows/WideText.h"

// A key is HKEY_CURRENT_USER\Software\<key name>. Every call opens the key with full access,
// does its one read or write and closes it again.
namespace platform {
namespace {

using windows::RegistryKey;
using windows::Wide;

constexpr wchar_t kSoftware[] = L"Software";

// One component: a backslash would reach into another key.
bool IsValidKeyName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

// The unnamed value is the key's default, which this key never has.
bool IsValidValueName(std::string_view name) {
    return !name.empty() && name.find('\0') == std::string_view::npos;
}

std::wstring PathOf(std::string_view key_name) {
    return std::wstring(kSoftware) + L"\\" + Wide(key_name);
}

RegistryKey Open(std::string_view key_name) {
    HKEY key = nullptr;
    if (!IsValidKeyName(key_name) || RegOpenKeyExW(HKEY_CURRENT_USER, PathOf(key_name).c_str(), 0,
                                                   KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return RegistryKey(key);
}

// The value's size may change between asking and reading; the read is tried again then.
std::optional<std::vector<std::uint8_t>> ReadValue(HKEY key, const std::wstring& name) {
    for (;;) {
        DWORD size = 0;
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(size);
        const LONG read =
            RegQueryValueExW(key, name.c_str(), nullptr, nullptr, bytes.data(), &size);
        if (read == ERROR_SUCCESS) {
            bytes.resize(size);
            return bytes;
        }
        if (read != ERROR_MORE_DATA) {
            return std::nullopt;
        }
    }
}

}  // namespace

SettingsKey::SettingsKey(std::string key_name) : key_name_(std::move(key_name)) {}

bool SettingsKey::Exists() const {
    return Open(key_name_) != nullptr;
}

bool SettingsKey::Create() {
    HKEY key = nullptr;
    if (!IsValidKeyName(key_name_) ||
        RegCreateKeyExW(HKEY_CURRENT_USER, PathOf(key_name_).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

std::optional<std::vector<std::uint8_t>> SettingsKey::Query(std::string_view value_name) const {
    const RegistryKey key = Open(key_name_);
    if (!key || !IsValidValueName(value_name)) {
        return std::nullopt;
    }
    return ReadValue(key.get(), Wide(value_name));
}

bool SettingsKey::SetDword(std::string_view value_name, std::uint32_t value) {
    const RegistryKey key = Open(key_name_);
    if (!key || !IsValidValueName(value_name)) {
        return false;
    }
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    return RegSetValueExW(key.get(), Wide(value_name).c_str(), 0, REG_DWORD, bytes, sizeof bytes) ==
           ERROR_SUCCESS;
}

// The key never has subkeys, so deleting it takes its values with it at once.
void SettingsKey::Delete() {
    HKEY software = nullptr;
    if (!IsValidKeyName(key_name_) || RegOpenKeyExW(HKEY_CURRENT_USER, kSoftware, 0, KEY_ALL_ACCESS,
                                                    &software) != ERROR_SUCCESS) {
        return;
    }
    const RegistryKey holder(software);
    RegDeleteKeyW(software, Wide(key_name_).c_str());
}

// The registry stores each value whole, so no write leaves anything behind.
void SettingsKey::RemoveAbandonedWrites() {}

}  // namespace platform
