/*
 * Fills a window class record with the given procedure, cursor and name under the executable's
 * module, registers it and returns the name whatever RegisterClassExW answered.
 */
#include "platform/win32/WindowClass.h"

namespace platform::win32 {

const wchar_t* WindowClass::Register(const wchar_t* name, WNDPROC procedure, HCURSOR cursor) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = cursor;
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
    return name;
}

}  // namespace platform::win32
