/*
 * Gives each registry test its own key under HKEY_CURRENT_USER\Software. The key is removed when
 * the fixture is built and again when it is destroyed. Tests can check whether the key exists,
 * count its values, read a value as raw bytes with its type, and plant values.
 */
#include "tests/unit/platform/windows/RegistryFixture.h"

namespace test {
namespace {

// Tests of several runs or processes never share a key.
std::string UniqueKeyName() {
    // The counter is per process and rises with each fixture. In process 42, the first two names
    // are "QuelmMicroClientTest-42-1" and "QuelmMicroClientTest-42-2".
    static int serial = 0;
    return "QuelmMicroClientTest-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++serial);
}

}  // namespace

RegistryTest::RegistryTest() : name_(UniqueKeyName()) {
    // Clears anything a crashed earlier run may have left under the same name.
    Remove();
}

RegistryTest::~RegistryTest() {
    Remove();
}

std::wstring RegistryTest::KeyPath() const {
    return L"Software\\" + std::wstring(name_.begin(), name_.end());
}

void RegistryTest::Remove() const {
    // Return codes are ignored, so a missing key is not an error.
    RegDeleteTreeW(HKEY_CURRENT_USER, KeyPath().c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath().c_str());
}

bool RegistryTest::KeyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

DWORD RegistryTest::ValueCount() const {
    HKEY key = nullptr;
    DWORD count = 0;
    // When the key cannot be opened, count stays 0.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr);
        RegCloseKey(key);
    }
    return count;
}

std::optional<RegistryTest::Value> RegistryTest::Read(const std::wstring& value_name) const {
    Value value;
    DWORD size = 0;
    // The first call passes no buffer and only gets the size. RRF_NOEXPAND returns REG_EXPAND_SZ
    // text as it is stored.
    if (RegGetValueW(HKEY_CURRENT_USER, KeyPath().c_str(), value_name.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.bytes.resize(size);
    if (RegGetValueW(HKEY_CURRENT_USER, KeyPath().c_str(), value_name.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &value.type, value.bytes.data(),
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call can report fewer bytes than the first, so the buffer is trimmed to what was
    // actually read.
    value.bytes.resize(size);
    return value;
}

void RegistryTest::Plant(const std::wstring& value_name, DWORD type,
                         const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, KeyPath().c_str(), value_name.c_str(), type,
                              bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
}

}  // namespace test
