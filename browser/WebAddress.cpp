/*
 * Reads an address's scheme from the text before its first colon, lower-casing capitals, and
 * counts an address as on the web only when that scheme is http or https. A non-letter start, or
 * any character outside the scheme set, gives an empty scheme.
 */
#include "browser/WebAddress.h"

namespace browser {
namespace {

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsSchemeCharacter(char16_t c) {
    return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

}  // namespace

std::u16string SchemeOf(std::u16string_view address) {
    const std::size_t colon = address.find(u':');
    // The colon test comes before address[0] is read, so an empty address returns safely. For
    // example, "1http:" and ":x" both give an empty scheme.
    if (colon == std::u16string_view::npos || colon == 0 || !IsLetter(address[0])) {
        return {};
    }
    std::u16string scheme;
    for (char16_t c : address.substr(0, colon)) {
        if (!IsSchemeCharacter(c)) {
            return {};
        }
        // For example, "HTTPS" becomes "https", so IsWebAddress matches either case.
        scheme += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return scheme;
}

bool IsWebAddress(std::u16string_view address) {
    const std::u16string scheme = SchemeOf(address);
    return scheme == u"http" || scheme == u"https";
}

}  // namespace browser
