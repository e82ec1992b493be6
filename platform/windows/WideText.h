#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

// The platform's byte strings (paths, names) are UTF-8 here; the system's W functions take
// UTF-16. A name the system gives with half a surrogate pair comes back with U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace platform::windows
