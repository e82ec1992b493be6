/*
 * Turns raw window messages into the backend's MouseEvent and KeyEvent values. Mouse and Key each
 * return nullopt for messages they do not know, so a caller can try one and then the other.
 * Modifier flags come from the message's wParam where Windows supplies them, and otherwise from
 * GetKeyState as the message is handled. A key press also carries the character it types, found by
 * ToUnicode against the current keyboard state.
 */
#include "platform/win32/Win32Input.h"

#include <windowsx.h>

namespace platform::win32 {
namespace {

unsigned Modifiers(WPARAM wParam) {
    // Only the MK_* bits that platform::modifier shares (buttons, Shift, Control) are kept; MK_*
    // has no Alt bit, so Alt is read separately, and a negative GetKeyState result means the key
    // is down.
    unsigned modifiers = static_cast<unsigned>(GET_KEYSTATE_WPARAM(wParam)) &
                         (modifier::kLeftButton | modifier::kRightButton | modifier::kShift |
                          modifier::kControl | modifier::kMiddleButton);
    if (GetKeyState(VK_MENU) < 0) {
        modifiers |= modifier::kAlt;
    }
    return modifiers;
}

// Used where wParam holds no key state (key messages, mouse leave), so each key and button is
// polled instead.
unsigned KeyModifiers() {
    unsigned modifiers = 0;
    const struct {
        int key;
        unsigned flag;
    } keys[] = {{VK_SHIFT, modifier::kShift},
                {VK_CONTROL, modifier::kControl},
                {VK_MENU, modifier::kAlt},
                {VK_LBUTTON, modifier::kLeftButton},
                {VK_RBUTTON, modifier::kRightButton},
                {VK_MBUTTON, modifier::kMiddleButton}};
    for (const auto& k : keys) {
        if (GetKeyState(k.key) < 0) {
            modifiers |= k.flag;
        }
    }
    return modifiers;
}

struct ButtonMessage {
    UINT message;
    MouseEvent::Kind kind;
    MouseButton button;
};

// Messages missing from this table, such as double clicks or the X buttons, fall through to
// nullopt in Mouse.
constexpr ButtonMessage kButtons[] = {
    {WM_LBUTTONDOWN, MouseEvent::Kind::Press, MouseButton::Left},
    {WM_LBUTTONUP, MouseEvent::Kind::Release, MouseButton::Left},
    {WM_RBUTTONDOWN, MouseEvent::Kind::Press, MouseButton::Right},
    {WM_RBUTTONUP, MouseEvent::Kind::Release, MouseButton::Right},
    {WM_MBUTTONDOWN, MouseEvent::Kind::Press, MouseButton::Middle},
    {WM_MBUTTONUP, MouseEvent::Kind::Release, MouseButton::Middle},
    {WM_MOUSEMOVE, MouseEvent::Kind::Move, MouseButton::None},
};

// The character the key types with the keyboard's state now, without disturbing a dead key
// waiting for its next key (flag 4).
char32_t Character(WPARAM virtual_key, LPARAM lParam) {
    BYTE state[256];
    if (!GetKeyboardState(state)) {
        return 0;
    }
    wchar_t text[4] = {};
    // Flag 4 leaves the keyboard state alone, and the scan code comes from bits 16 to 23 of
    // lParam.
    const int count =
        ToUnicode(static_cast<UINT>(virtual_key), (lParam >> 16) & 0xFF, state, text, 4, 4);
    // Control characters such as Enter (0x0D) or Backspace (0x08), and a pending dead key (count
    // -1), yield no character.
    if (count == 1 && text[0] >= 0x20) {
        return text[0];
    }
    if (count == 2 && IS_HIGH_SURROGATE(text[0]) && IS_LOW_SURROGATE(text[1])) {
        // For example D83D DE00 gives ((0xD83D - 0xD800) << 10) = 0xF400, plus 0x200 plus 0x10000,
        // which is U+1F600.
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (text[1] - 0xDC00);
    }
    return 0;
}

}  // namespace

std::optional<MouseEvent> Win32Input::Mouse(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    MouseEvent event;
    event.time = static_cast<std::uint32_t>(GetMessageTime());
    event.modifiers = Modifiers(wParam);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A wheel message's lParam is already in screen coordinates, so it is mapped the other way to
    // get the client position.
    if (message == WM_MOUSEWHEEL) {
        event.kind = MouseEvent::Kind::Wheel;
        event.wheel_delta = GET_WHEEL_DELTA_WPARAM(wParam);
        event.screen = {point.x, point.y};
        ScreenToClient(window, &point);
        event.position = {point.x, point.y};
        return event;
    }
    if (message == WM_MOUSELEAVE) {
        // WM_MOUSELEAVE carries no position or key state; position keeps its default and modifiers
        // are polled.
        event.kind = MouseEvent::Kind::Leave;
        event.modifiers = KeyModifiers();
        return event;
    }
    for (const ButtonMessage& b : kButtons) {
        if (b.message == message) {
            event.kind = b.kind;
            event.button = b.button;
            event.position = {point.x, point.y};
            ClientToScreen(window, &point);
            event.screen = {point.x, point.y};
            return event;
        }
    }
    return std::nullopt;
}

std::optional<KeyEvent> Win32Input::Key(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN &&
        message != WM_SYSKEYUP) {
        return std::nullopt;
    }
    KeyEvent event;
    event.down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    event.virtual_key = static_cast<std::uint8_t>(wParam);
    // Bit 24 of lParam is the extended-key flag.
    event.extended = (lParam & (1 << 24)) != 0;
    event.modifiers = KeyModifiers();
    // Releases carry no character, so ToUnicode runs only once per press.
    event.character = event.down ? Character(wParam, lParam) : 0;
    return event;
}

}  // namespace platform::win32
