#pragma once

#include <string>
#include <string_view>

namespace base {

// The program keeps text as UTF-16; the platform speaks UTF-8. Malformed input becomes
// U+FFFD rather than failing, so a stray half of a surrogate pair never loses a whole string.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// The longest start of text of at most max_units units that ends on a whole character: a cut
// between the halves of a surrogate pair would leave half a character.
std::u16string_view CutToUnits(std::u16string_view text, std::size_t max_units);

}  // namespace base
