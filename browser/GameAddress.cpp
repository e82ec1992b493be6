#include "browser/GameAddress.h"

#include <algorithm>
#include <array>

#include "browser/WebAddress.h"

namespace browser {

bool IsGameAddress(std::u16string_view address) {
    if (!IsWebAddress(address)) {
        return false;
    }
    constexpr std::array<std::u16string_view, 4> kWords = {u"uid", u"token", u"sid", u"isclient"};
    return std::all_of(kWords.begin(), kWords.end(), [address](std::u16string_view word) {
        const auto at = address.find(word);
        return at != std::u16string_view::npos && at != 0;
    });
}

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// The byte a "%XX" escape at `at` stands for; -1 when there is none there.
int EscapedByte(std::u16string_view text, std::size_t at) {
    if (at + 3 > text.size() || text[at] != u'%') {
        return -1;
    }
    const int high = HexDigit(text[at + 1]);
    const int low = HexDigit(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// How many bytes a UTF-8 sequence that starts with this byte has.
int SequenceLength(int lead) {
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xC0 && lead <= 0xDF ? 2 : 1;
}

// Where the character that starts at `at` ends: an escaped UTF-8 sequence with all its
// escapes, a surrogate pair, or one unit.
std::size_t CharacterEnd(std::u16string_view text, std::size_t at) {
    if (const int byte = EscapedByte(text, at); byte >= 0) {
        std::size_t end = at + 3;
        for (int more = SequenceLength(byte) - 1; more > 0; --more) {
            const int next = EscapedByte(text, end);
            if (next < 0x80 || next > 0xBF) {
                break;
            }
            end += 3;
        }
        return end;
    }
    const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return at + (pair ? 2 : 1);
}

// The longest start of the value that fits and ends on a whole character. Pages hand their
// addresses over percent-encoded, so a character may be several escapes: half of one would
// decode to another value.
std::u16string_view CutToWholeCharacters(std::u16string_view value, std::size_t max_units) {
    std::size_t kept = 0;
    while (kept < value.size()) {
        const std::size_t next = CharacterEnd(value, kept);
        if (next > max_units) {
            break;
        }
        kept = next;
    }
    return value.substr(0, kept);
}

}  // namespace

void ExtractValue(std::u16string_view address, std::u16string_view key, char16_t (&field)[100]) {
    field[0] = u'\0';
    const auto at = address.find(key);
    if (at == std::u16string_view::npos) {
        return;
    }
    std::u16string_view value = address.substr(at + key.size());
    value = value.substr(0, value.find(u'&'));
    value = CutToWholeCharacters(value, std::size(field) - 1);
    std::copy(value.begin(), value.end(), field);
    field[value.size()] = u'\0';
}

}  // namespace browser
