/*
 * Builds a window's record and keeps its pending paint area. The constructor turns a negative size
 * into zero and clears WS_VISIBLE, so every window starts hidden. Invalidate and Validate keep
 * that area as a single bounding rectangle with an erase flag.
 */
#include "ui/window/WindowState.h"

#include <algorithm>

#include "ui/window/TopLevelWindow.h"

WindowState::WindowState(CWnd* object, DWORD window_style, DWORD extended_style, UINT control_id,
                         std::u16string_view window_text, const CRect& window_rect)
    : wnd(object),
      rect{window_rect.left, window_rect.top, std::max(window_rect.right, window_rect.left),
           std::max(window_rect.bottom, window_rect.top)},
      style(window_style & ~WS_VISIBLE),
      ex_style(extended_style),
      id(control_id),
      text(window_text),
      normal_rect(rect) {}

WindowState::~WindowState() = default;

void WindowState::Invalidate(const CRect* area, bool erase_background) {
    // Clipped to the client area: (-5, -5, 5, 5) in a 100 by 100 window gives (0, 0, 5, 5).
    const CRect part = area != nullptr ? base::Intersect(*area, ClientRect()) : ClientRect();
    if (part.IsEmpty()) {
        return;
    }
    // A bounding rectangle: (0, 0, 10, 10) and (20, 20, 30, 30) give (0, 0, 30, 30).
    invalid = base::Union(invalid, part);
    erase = erase || erase_background;
}

void WindowState::Validate(const CRect* area) {
    // An area that covers only part of what is invalid leaves all of it invalid.
    if (area == nullptr || (area->left <= invalid.left && area->top <= invalid.top &&
                            area->right >= invalid.right && area->bottom >= invalid.bottom)) {
        invalid = {};
        erase = false;
    }
}
