#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WinDef.h"

class CWnd;
struct GdiFont;
using HFONT = const GdiFont*;

namespace platform {
class NativeChild;
}
namespace ui {
class TopLevelWindow;
}

// The framework's record of one window, what HWND points at. Only the framework's own code
// sees inside it; the program speaks to windows through CWnd. The C++ object attached to it
// (wnd) may change when a member takes over a dialog item.
struct WindowState {
    // A window not yet shown; a rectangle with negative sizes is taken as empty.
    WindowState(CWnd* object, DWORD window_style, DWORD extended_style, UINT control_id,
                std::u16string_view window_text, const CRect& window_rect);
    ~WindowState();
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    CWnd* wnd = nullptr;
    HWND parent = nullptr;       // child windows
    HWND owner = nullptr;        // top-level windows: the window they stay above, if any
    std::vector<HWND> children;  // bottom of the z-order first
    CRect rect;                  // parent-client coordinates for children, screen otherwise
    DWORD style = 0;
    DWORD ex_style = 0;
    UINT id = 0;
    std::u16string text;
    HFONT font = nullptr;
    bool minimized = false;
    bool maximized = false;
    // A dialog's modal loop runs for it: its owner takes no input meanwhile.
    bool modal = false;
    CRect normal_rect;  // where a restore puts the window back
    CRect invalid;      // client coordinates; empty when nothing needs painting
    bool erase = false;
    platform::NativeChild* hosted = nullptr;  // a native child kept at this window's place
    std::unique_ptr<ui::TopLevelWindow> top;  // top-level windows only

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
    CRect ClientRect() const { return {0, 0, rect.Width(), rect.Height()}; }

    // Adds a part of the client area (all of it for null) to what needs painting.
    void Invalidate(const CRect* area, bool erase_background);
    // Nothing needs painting any more, if area (all of it for null) covers what did.
    void Validate(const CRect* area);
};
