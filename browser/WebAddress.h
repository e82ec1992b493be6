#pragma once

#include <string>
#include <string_view>

namespace browser {

// An address's scheme, lower-cased: the letters, digits, "+", "-" and "." before its first
// ":", starting with a letter. Empty when the address has none.
std::u16string SchemeOf(std::u16string_view address);

// Whether the address is on the web (http or https): the only addresses the program lets
// leave for the desktop or takes as a game's.
bool IsWebAddress(std::u16string_view address);

}  // namespace browser
