#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

// wchar_t is a UTF-16 unit on Windows, so the program's UTF-16 text is already what the W
// functions take, copied unit by unit.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// The platform's byte strings (paths, names) are UTF-8 here; the system's W functions take
// UTF-16. A name the system gives with half a surrogate pair comes back with U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace platform::windows
