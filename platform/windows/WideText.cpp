#include "platform/windows/WideText.h"

#include "base/TextEncoding.h"

namespace platform::windows {

// wchar_t is a UTF-16 unit on Windows, so the two string types hold the same units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::string_view utf8) {
    const std::u16string text = base::FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string Utf8(std::wstring_view wide) {
    return base::ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform::windows
