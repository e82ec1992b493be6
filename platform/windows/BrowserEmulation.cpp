/*
 * Writes and deletes one DWORD value per executable file name under the current user's
 * browser-emulation key. Both open the key only for setting values and close it through
 * RegistryKey on return.
 */
#include "platform/windows/BrowserEmulation.h"

#include <string>

#include "platform/windows/RegistryKey.h"
#include "platform/windows/WindowsApi.h"

namespace platform::windows {
namespace {

// A file name only: a path would name a value the control never reads.
bool IsFileName(std::wstring_view name) {
    // The view is built with length 3 so that NUL is among the characters searched; a name with an
    // embedded NUL would be cut short by c_str.
    return !name.empty() && name.find_first_of(std::wstring_view(L"\\/\0", 3)) == name.npos;
}

}  // namespace

bool BrowserEmulation::UseNewestMode(std::wstring_view executable_name) {
    if (!IsFileName(executable_name)) {
        return false;
    }
    HKEY key = nullptr;
    // Creating rather than opening lets the first request work on an account where the key does
    // not exist yet.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const RegistryKey owned(key);
    const std::wstring name(executable_name);
    const DWORD mode = kNewestMode;
    return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode),
                          sizeof mode) == ERROR_SUCCESS;
}

void BrowserEmulation::Forget(std::wstring_view executable_name) {
    if (!IsFileName(executable_name)) {
        return;
    }
    HKEY key = nullptr;
    // Opening without creating: with no key there is no value to take back.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        return;
    }
    const RegistryKey owned(key);
    const std::wstring name(executable_name);
    RegDeleteValueW(key, name.c_str());
}

}  // namespace platform::windows
