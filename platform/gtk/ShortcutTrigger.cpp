/*
 * Turns a hotkey's modifier bits and virtual key into the portal's trigger text, modifiers first
 * in a fixed order and then the keysym name.
 */
#include "platform/gtk/ShortcutTrigger.h"

#include <gdk/gdk.h>

#include "platform/Backend.h"
#include "platform/gtk/VirtualKeys.h"

namespace platform::gtk {

std::string ShortcutTrigger(unsigned modifiers, std::uint8_t virtual_key) {
    // The key a letter gives without Shift: keysym "b", not "B", which is Shift's.
    const unsigned keyval = KeyvalFromVirtualKey(virtual_key);
    const char* key_name = keyval != 0 ? gdk_keyval_name(keyval) : nullptr;
    if (key_name == nullptr) {
        return {};
    }
    std::string trigger;
    const struct {
        unsigned modifier;
        const char* name;
    } names[] = {
        {hotkey_modifier::kControl, "CTRL+"},
        {hotkey_modifier::kAlt, "ALT+"},
        {hotkey_modifier::kShift, "SHIFT+"},
        {hotkey_modifier::kWin, "LOGO+"},
    };
    // The table's order fixes the text: Shift with Control on the B key gives CTRL+SHIFT+b,
    // whichever order the bits were set in.
    for (const auto& name : names) {
        if ((modifiers & name.modifier) != 0) {
            trigger += name.name;
        }
    }
    return trigger + key_name;
}

}  // namespace platform::gtk
