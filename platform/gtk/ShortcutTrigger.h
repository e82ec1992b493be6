#pragma once

#include <cstdint>
#include <string>

namespace platform::gtk {

// A global key in the desktop portal's trigger syntax: the modifiers CTRL, ALT, SHIFT and LOGO
// and the key's keysym name, joined by '+', as in "CTRL+ALT+b". Modifiers as
// platform::hotkey_modifier, the key a Windows virtual-key code; empty for a key without a
// keysym.
std::string ShortcutTrigger(unsigned modifiers, std::uint8_t virtual_key);

}  // namespace platform::gtk
