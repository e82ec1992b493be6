/*
 * Converts between UTF-8 byte strings and the system's UTF-16 wide strings through base's UTF-16
 * conversions.
 */
#include "platform/windows/WideText.h"

#include "base/TextEncoding.h"

namespace platform::windows {

std::wstring Wide(std::string_view utf8) {
    return Wide(base::FromUtf8(utf8));
}

std::string Utf8(std::wstring_view wide) {
    return base::ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform::windows
