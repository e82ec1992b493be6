#pragma once

#include <cstdint>

#include "platform/NativeWindowSink.h"
#include "ui/WinDef.h"

namespace ui {

// Turns a top-level window's native input into queued messages for the window that takes it:
// pointer input goes to the capture or the window under the pointer, the wheel and keys to
// the focus. Double clicks are recognised here, from the presses' times and places.
class InputTranslator {
  public:
    explicit InputTranslator(HWND top) : top_(top) {}

    void Mouse(const platform::MouseEvent& event);
    void Key(const platform::KeyEvent& event);
    // Where the last button press in this window was, on the screen.
    CPoint LastPressScreen() const { return press_screen_; }

  private:
    // The event's place in target's client area; target is the capture or the window under
    // the pointer.
    CPoint ClientPoint(const platform::MouseEvent& event, HWND target) const;
    UINT PressMessage(const platform::MouseEvent& event, HWND target);
    void PostCharacter(HWND target, UINT message, char32_t character, LPARAM info);

    HWND top_;
    struct LastPress {
        HWND target = nullptr;
        platform::MouseButton button = platform::MouseButton::None;
        std::uint32_t time = 0;
        CPoint screen;
    } last_press_;
    CPoint press_screen_;
};

}  // namespace ui
