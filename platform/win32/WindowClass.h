#pragma once

#include "platform/windows/WindowsApi.h"

namespace platform::win32 {

// A window class of this program. Each caller keeps the result in a static, so a class is
// registered once, on first use.
class WindowClass {
  public:
    // Registers the class and returns its name for CreateWindowExW. No CS_DBLCLKS: the
    // framework recognises double clicks itself.
    static const wchar_t* Register(const wchar_t* name, WNDPROC procedure,
                                   HCURSOR cursor = nullptr);
};

}  // namespace platform::win32
