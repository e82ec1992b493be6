/*
 * Turns fuzz input bytes into UTF-16 code units and splits them at a NUL. UnitsFromBytes decodes
 * UTF-8 with DecodeAt, and a byte that starts no well-formed sequence becomes one unit of its own
 * value, so any input yields some text.
 */
#include "tests/fuzz/FuzzText.h"

namespace fuzz {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the sequence at `at` and its length; length 0 when it is not one.
struct Sequence {
    char32_t code = 0;
    std::size_t length = 0;
};

// Example: E2 82 AC gives length 3 and code 0x2, then 0x82 and 0xAC make 0x20AC, which is above
// least 0x800.
Sequence DecodeAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > bytes.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        if (!IsContinuation(byte)) {
            return {};
        }
        code = (code << 6) | (byte & 0x3F);
    }
    // least rejects overlong forms such as E0 80 80, which decodes to 0; the upper bound rejects
    // F4 90 80 80, which decodes to 0x110000.
    if (code < least || code > 0x10FFFF) {
        return {};
    }
    return {code, length};
}

}  // namespace

std::u16string UnitsFromBytes(std::string_view bytes) {
    std::u16string units;
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = DecodeAt(bytes, at);
        if (sequence.length == 0) {
            // A stray byte such as 0x80 becomes unit 0x0080, and only it is skipped, so the next
            // byte may still start a sequence.
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        if (sequence.code >= 0x10000) {
            // Example: U+1F600 gives rest 0xF600, so the units are 0xD83D and 0xDE00.
            const char32_t rest = sequence.code - 0x10000;
            units += static_cast<char16_t>(0xD800 + (rest >> 10));
            units += static_cast<char16_t>(0xDC00 + (rest & 0x3FF));
        } else {
            units += static_cast<char16_t>(sequence.code);
        }
        at += sequence.length;
    }
    return units;
}

Halves SplitAtNul(std::string_view bytes) {
    // Only the first NUL splits; the second half may hold more NULs, and the true flag tells a
    // trailing NUL, whose second half is empty, from no NUL at all.
    const auto nul = bytes.find('\0');
    if (nul == std::string_view::npos) {
        return {bytes, {}, false};
    }
    return {bytes.substr(0, nul), bytes.substr(nul + 1), true};
}

}  // namespace fuzz
