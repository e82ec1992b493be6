/*
 * Converts GDK events into the backend-neutral MouseEvent and KeyEvent. Each mouse conversion
 * builds the shared fields through MakeMouseEvent: floored pixel positions, modifier flags from
 * the state mask, and the event time. The button, scroll and key conversions then add their own
 * fields, or drop events the contract cannot express. Key events carry Windows virtual-key codes
 * and, only on press, the typed character.
 */
#include "platform/gtk/GtkInput.h"

#include <cmath>

#include "platform/gtk/MouseButtons.h"
#include "platform/gtk/VirtualKeys.h"

namespace platform::gtk {
namespace {

// One wheel notch in the unit of Windows wheel messages: a notch up is +120 and a notch down is
// -120.
constexpr int kWheelDelta = 120;

// Alt is read from GDK_MOD1_MASK; Super, Meta and buttons beyond the third are dropped. For
// example, a state of SHIFT|BUTTON1 gives kShift|kLeftButton.
unsigned ModifiersFromState(guint state) {
    constexpr struct {
        guint mask;
        unsigned flag;
    } kMap[] = {
        {GDK_SHIFT_MASK, modifier::kShift},
        {GDK_CONTROL_MASK, modifier::kControl},
        {GDK_MOD1_MASK, modifier::kAlt},
        {GDK_BUTTON1_MASK, modifier::kLeftButton},
        {GDK_BUTTON2_MASK, modifier::kMiddleButton},
        {GDK_BUTTON3_MASK, modifier::kRightButton},
    };
    unsigned modifiers = 0;
    for (const auto& m : kMap) {
        if (state & m.mask) {
            modifiers |= m.flag;
        }
    }
    return modifiers;
}

base::Point PixelAt(double x, double y) {
    // Flooring rather than truncating maps -0.5 to -1 instead of 0, so pixels left of or above the
    // origin stay distinct from pixel 0.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

MouseEvent MakeMouseEvent(MouseEvent::Kind kind, double x, double y, double x_root, double y_root,
                          guint state, guint32 time) {
    MouseEvent event;
    event.kind = kind;
    event.position = PixelAt(x, y);
    event.screen = PixelAt(x_root, y_root);
    event.modifiers = ModifiersFromState(state);
    event.time = time;
    return event;
}

// What a key types: keypad Enter and Shift+Tab type what Enter and Tab do; Delete and keys
// pressed with Control (a shortcut, unless Alt makes it AltGr) type nothing.
char32_t CharacterOfKey(const GdkEventKey& event) {
    // For example, Control+C types nothing, while Control+Alt+Q goes on to the keyval's own
    // character.
    if ((event.state & GDK_CONTROL_MASK) && !(event.state & GDK_MOD1_MASK)) {
        return 0;
    }
    switch (event.keyval) {
        case GDK_KEY_KP_Enter:
            return U'\r';
        case GDK_KEY_ISO_Left_Tab:
            return U'\t';
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return 0;
        default:
            // Keyvals without a character, such as arrows or function keys, map to 0 and type
            // nothing.
            return gdk_keyval_to_unicode(event.keyval);
    }
}

}  // namespace

std::optional<MouseEvent> GtkInput::Button(const GdkEventButton& event) {
    MouseEvent mouse = MakeMouseEvent(MouseEvent::Kind::Press, event.x, event.y, event.x_root,
                                      event.y_root, event.state, event.time);
    mouse.button = ButtonFromNumber(event.button);
    // A button number that ButtonFromNumber cannot map yields MouseButton::None and is dropped
    // before the type is even checked.
    if (mouse.button == MouseButton::None) {
        return std::nullopt;
    }
    // X reports the state before the event.
    switch (event.type) {
        case GDK_BUTTON_PRESS:
            // For example, pressing the left button with nothing held turns a state of 0 into
            // kLeftButton, and its release clears that flag again.
            mouse.modifiers |= ButtonModifier(mouse.button);
            return mouse;
        case GDK_BUTTON_RELEASE:
            mouse.kind = MouseEvent::Kind::Release;
            mouse.modifiers &= ~ButtonModifier(mouse.button);
            return mouse;
        // GDK's double- and triple-press events come in addition to the ordinary presses, so
        // dropping them loses no press.
        default:
            return std::nullopt;
    }
}

MouseEvent GtkInput::Motion(const GdkEventMotion& event) {
    return MakeMouseEvent(MouseEvent::Kind::Move, event.x, event.y, event.x_root, event.y_root,
                          event.state, event.time);
}

MouseEvent GtkInput::Leave(const GdkEventCrossing& event) {
    return MakeMouseEvent(MouseEvent::Kind::Leave, event.x, event.y, event.x_root, event.y_root,
                          event.state, event.time);
}

std::optional<MouseEvent> GtkInput::Scroll(const GdkEventScroll& event) {
    int delta = 0;
    if (event.direction == GDK_SCROLL_UP) {
        delta = kWheelDelta;
    } else if (event.direction == GDK_SCROLL_DOWN) {
        delta = -kWheelDelta;
    } else {
        // Sideways and smooth scrolling land here, with no delta.
        return std::nullopt;
    }
    MouseEvent mouse = MakeMouseEvent(MouseEvent::Kind::Wheel, event.x, event.y, event.x_root,
                                      event.y_root, event.state, event.time);
    mouse.wheel_delta = delta;
    return mouse;
}

KeyEvent GtkInput::Key(const GdkEventKey& event) {
    KeyEvent key;
    // Any event type other than a press counts as a release.
    key.down = event.type == GDK_KEY_PRESS;
    key.virtual_key = VirtualKeyFromKeyval(event.keyval);
    key.extended = IsExtendedKeyval(event.keyval);
    key.modifiers = ModifiersFromState(event.state);
    // A release always carries character 0, so only presses can type.
    key.character = key.down ? CharacterOfKey(event) : 0;
    return key;
}

}  // namespace platform::gtk
