#pragma once

#include <optional>

#include "platform/NativeWindowSink.h"
#include "platform/windows/WindowsApi.h"

namespace platform::win32 {

// Window messages turned into the backend's input events, as NativeWindowSink states the
// contract. Windows keeps most of it already: button flags in wParam are MK_* (the same values
// as platform::modifier), a press carries its own button and a release no longer does.
class Win32Input {
  public:
    // A mouse message of the window (client coordinates, wheel in screen coordinates); nullopt
    // for any other message. Double clicks never arrive: the window class asks for none.
    static std::optional<MouseEvent> Mouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A key message (WM_KEYDOWN, WM_KEYUP and their WM_SYS forms); nullopt for any other.
    static std::optional<KeyEvent> Key(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform::win32
