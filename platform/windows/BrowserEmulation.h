#pragma once

#include <cstdint>
#include <string_view>

namespace platform::windows {

// The document mode the system's WebBrowser control runs a program's pages in. Unless the
// program asks, per user and by its executable's file name, the control shows every page as
// the browser of 2006 did (IE7 standards mode), whatever the page declares. This header leaves
// windows.h out: main() also sees the framework's own Windows vocabulary.
class BrowserEmulation {
  public:
    // The control's newest engine, for every page, whatever its doctype.
    static constexpr std::uint32_t kNewestMode = 11001;
    // Where the control looks, under HKEY_CURRENT_USER: one value per executable file name.
    static constexpr wchar_t kKeyPath[] =
        L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
        L"FEATURE_BROWSER_EMULATION";

    // Asks for the newest mode for the executable (a file name such as "game.exe"). The control
    // reads it once per process, so this comes before the first control is made. False when
    // the value could not be written.
    static bool UseNewestMode(std::wstring_view executable_name);
    // Takes the request back; nothing else under the key is touched.
    static void Forget(std::wstring_view executable_name);
};

}  // namespace platform::windows
