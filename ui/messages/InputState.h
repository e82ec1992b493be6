#pragma once

#include <map>

#include "ui/WinDef.h"

namespace ui {

// Where keyboard and pointer input goes: the window holding the mouse capture, the window
// with the keyboard focus and, for each top-level window, the one that gets the focus back
// when that window is activated again; and the keys and buttons held at the last input event.
class InputState {
  public:
    HWND Capture() const;
    HWND Focus() const;
    // platform::modifier flags.
    unsigned Modifiers() const { return modifiers_; }
    void SetModifiers(unsigned modifiers) { modifiers_ = modifiers; }

    // Gives hwnd the capture; the window that held it is told it lost it. Returns that window.
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    // The native pointer grab of top's window ended without being asked to.
    void CaptureBroken(HWND top);

    // Moves the focus to hwnd: the window losing it hears first, the top-level window and any
    // native child hwnd hosts take the keyboard. Returns the window that had it.
    HWND SetFocus(HWND hwnd);
    // The top-level window was activated: the focus goes back to where it was inside it.
    void Activated(HWND top);

    // hwnd is being hidden, disabled or destroyed: nothing inside it keeps the capture or the
    // focus, now or for later.
    void Forget(HWND hwnd);

  private:
    HWND capture_ = nullptr;
    HWND focus_ = nullptr;
    unsigned modifiers_ = 0;
    std::map<HWND, HWND> last_focus_;  // top-level window -> the window inside it
};

}  // namespace ui
