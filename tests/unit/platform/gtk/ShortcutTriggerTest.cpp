#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Backend.h"
#include "platform/gtk/ShortcutTrigger.h"

namespace {

using platform::gtk::ShortcutTrigger;
namespace mod = platform::hotkey_modifier;

struct TriggerCase {
    unsigned modifiers;
    std::uint8_t virtual_key;
    const char* trigger;
};

// The portal's syntax: modifiers in a fixed order, then the keysym the key gives unshifted.
TEST(ShortcutTriggerTest, KeysAndModifiersSpellTheirTrigger) {
    const TriggerCase cases[] = {
        {mod::kControl | mod::kAlt, 0x42, "CTRL+ALT+b"},
        {mod::kAlt | mod::kControl | mod::kShift | mod::kWin, 0x42, "CTRL+ALT+SHIFT+LOGO+b"},
        {mod::kShift, 0x7B, "SHIFT+F12"},
        {0, 0x41, "a"},
        {mod::kControl, 0x30, "CTRL+0"},
        {mod::kAlt, 0x60, "ALT+KP_0"},
        {mod::kControl, 0x0D, "CTRL+Return"},
        {mod::kControl, 0x20, "CTRL+space"},
        {mod::kControl, 0x25, "CTRL+Left"},
        {mod::kControl, 0xDB, "CTRL+bracketleft"},
        {mod::kWin, 0x2E, "LOGO+Delete"},
    };
    for (const TriggerCase& c : cases) {
        EXPECT_EQ(ShortcutTrigger(c.modifiers, c.virtual_key), c.trigger)
            << "modifiers " << c.modifiers << ", key 0x" << std::hex << int{c.virtual_key};
    }
}

// A code no key has cannot be asked for; the caller keeps to the X grab, which refuses it too.
TEST(ShortcutTriggerTest, KeysWithoutAKeysymHaveNoTrigger) {
    for (const std::uint8_t virtual_key : {0x00, 0x07, 0xFF}) {
        EXPECT_EQ(ShortcutTrigger(mod::kControl | mod::kAlt, virtual_key), "")
            << "key 0x" << std::hex << int{virtual_key};
    }
}

}  // namespace
