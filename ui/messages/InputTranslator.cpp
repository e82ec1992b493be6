/*
 * Turns one top-level window's native mouse and key events into posted Windows-style messages;
 * nothing is dispatched here, the queue delivers later. Mouse records the modifiers, hit-tests the
 * window and reports the pointer to the shared tracker. It then picks the capture or the window
 * under the pointer and posts a move, button or wheel message with a client-relative point.
 * PressMessage keeps the last press so that a second press becomes a double click. Key builds a
 * keyboard lParam and posts a key message and, for typed characters, character messages that
 * PostCharacter splits into UTF-16 halves.
 */
#include "ui/messages/InputTranslator.h"

#include <cstdlib>

#include "ui/messages/MouseMessages.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace ui {
namespace {

// A second press is a double click only within this many milliseconds of the first and within
// kDoubleClickSlop pixels of it on each axis.
constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// The MK_* flags are the modifier flags without Alt.
WPARAM MouseFlags(const platform::MouseEvent& event) {
    return event.modifiers & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON);
}

}  // namespace

void InputTranslator::Mouse(const platform::MouseEvent& event) {
    using Kind = platform::MouseEvent::Kind;
    Framework& framework = Framework::Get();
    framework.Input().SetModifiers(event.modifiers);
    // A hidden or disabled top-level window has no window under the pointer, so only the capture
    // can still receive its pointer input.
    const bool takes_input = top_->IsVisible() && top_->IsEnabled();
    HWND under = nullptr;
    // Leave events skip the hit test, so the tracker hears that nothing is under the pointer and
    // can report a leave.
    if (event.kind != Kind::Leave && takes_input) {
        under = tree::HitTest(top_, event.position);
    }
    const WPARAM flags = MouseFlags(event);
    // The tracker hears before the capture is checked, so hover and leave follow the real pointer
    // even while another window holds the capture.
    framework.Tracker().PointerAt(under, event.screen, static_cast<unsigned>(flags));
    if (event.kind == Kind::Leave) {
        return;
    }
    HWND capture = framework.Input().Capture();
    // The capture receives every pointer event, even when the pointer is over another window or
    // outside this one.
    HWND target = capture != nullptr ? capture : under;
    if (target == nullptr) {
        return;
    }
    const CPoint client = ClientPoint(event, target);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    UINT message = 0;
    switch (event.kind) {
        case Kind::Move:
            message = WM_MOUSEMOVE;
            break;
        case Kind::Press:
            message = PressMessage(event, target);
            break;
        case Kind::Release:
            // Each up message is one above its down message, so WM_LBUTTONDOWN + 1 gives
            // WM_LBUTTONUP.
            message = ButtonDownMessage(event.button) + 1;
            break;
        case Kind::Wheel: {
            HWND focus = framework.Input().Focus();
            // The wheel goes to the focus; wParam carries the button flags in its low word and the
            // delta in its high word, and lParam carries screen coordinates, not client ones.
            framework.Queue().Post({focus != nullptr ? focus : target, WM_MOUSEWHEEL,
                                    MAKEWPARAM(static_cast<int>(flags), event.wheel_delta),
                                    MAKELPARAM(event.screen.x, event.screen.y), event.time,
                                    event.screen});
            return;
        }
        default:
            return;
    }
    framework.Queue().Post({target, message, flags, at, event.time, event.screen});
}

CPoint InputTranslator::ClientPoint(const platform::MouseEvent& event, HWND target) const {
    // The event's place in the window is right even when the window manager moved the window
    // without saying so; its screen place is only as good as the window's recorded rectangle.
    if (tree::TopLevelOf(target) == top_) {
        // Example: pointer at (120, 80) in the top-level window and target's origin at (100, 50)
        // in it gives the client point (20, 30).
        const CPoint inner = tree::OriginInTopLevel(target);
        return {event.position.x - inner.x, event.position.y - inner.y};
    }
    const CPoint origin = tree::ScreenOrigin(target);
    return {event.screen.x - origin.x, event.screen.y - origin.y};
}

UINT InputTranslator::PressMessage(const platform::MouseEvent& event, HWND target) {
    press_screen_ = event.screen;
    // Example: a left press on the same target at time 1000 and point (10, 10), then another at
    // 1300 and (12, 13), gives a double click.
    const bool same = last_press_.target == target && last_press_.button == event.button &&
                      event.time - last_press_.time <= kDoubleClickMs &&
                      std::abs(event.screen.x - last_press_.screen.x) <= kDoubleClickSlop &&
                      std::abs(event.screen.y - last_press_.screen.y) <= kDoubleClickSlop;
    if (same) {
        // Clearing the record makes a third quick press a plain down message again, not a second
        // double click.
        last_press_ = {};
        return ButtonDownMessage(event.button) + 2;
    }
    last_press_ = {target, event.button, event.time, event.screen};
    return ButtonDownMessage(event.button);
}

void InputTranslator::Key(const platform::KeyEvent& event) {
    Framework& framework = Framework::Get();
    framework.Input().SetModifiers(event.modifiers);
    if (!top_->IsVisible() || !top_->IsEnabled()) {
        return;
    }
    HWND focus = framework.Input().Focus();
    // A focus outside this top-level window is ignored, and keys go to the top-level window
    // itself.
    HWND target = focus != nullptr && tree::IsDescendant(focus, top_) ? focus : top_;
    const bool alt = (event.modifiers & platform::modifier::kAlt) != 0;
    const bool control = (event.modifiers & platform::modifier::kControl) != 0;
    // Alt with Control yields the ordinary key and character messages, not the system ones.
    const bool system = alt && !control;
    // lParam follows the Windows layout: repeat count 1 in the low word, bit 24 for an extended
    // key, bit 29 when Alt is held, and bits 30 and 31 set on release.
    LPARAM info = 1;
    if (event.extended) {
        info |= 1 << 24;
    }
    if (alt) {
        info |= 1 << 29;
    }
    if (!event.down) {
        info |= static_cast<LPARAM>(3u << 30);
    }
    if (event.virtual_key != 0) {
        const UINT message =
            event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        framework.Queue().Post({target, message, event.virtual_key, info, 0, {}});
    }
    // Characters typed with Control held are not posted; only their key messages are.
    if (event.down && event.character != 0 && !control) {
        PostCharacter(target, system ? WM_SYSCHAR : WM_CHAR, event.character, info);
    }
}

// Characters beyond the basic plane arrive as their two UTF-16 halves, one message each.
void InputTranslator::PostCharacter(HWND target, UINT message, char32_t character, LPARAM info) {
    MessageQueue& queue = Framework::Get().Queue();
    // Example: U+1F600 gives c = 0xF600, a high half of 0xD800 + 0x3D = 0xD83D and a low half of
    // 0xDC00 + 0x200 = 0xDE00.
    if (character >= 0x10000) {
        const char32_t c = character - 0x10000;
        queue.Post({target, message, 0xD800 + (c >> 10), info, 0, {}});
        queue.Post({target, message, 0xDC00 + (c & 0x3FF), info, 0, {}});
        return;
    }
    queue.Post({target, message, character, info, 0, {}});
}

}  // namespace ui
