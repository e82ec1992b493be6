// The launcher page's test of game addresses and the values the hand-off takes from them.
// Input: the address, as text (see FuzzText.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/GameAddress.h"
#include "browser/WebAddress.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

constexpr std::size_t kFieldUnits = 100;
constexpr std::array<std::u16string_view, 4> kWords = {u"uid", u"token", u"sid", u"isclient"};
// The longest character a value can hold: a four-byte UTF-8 sequence as four "%XX" escapes.
constexpr std::size_t kLongestCharacter = 12;

bool HasAllWords(std::u16string_view address) {
    return std::all_of(kWords.begin(), kWords.end(), [address](std::u16string_view word) {
        return address.find(word) != std::u16string_view::npos;
    });
}

bool StartsWithAWord(std::u16string_view address) {
    return std::any_of(kWords.begin(), kWords.end(),
                       [address](std::u16string_view word) { return address.starts_with(word); });
}

void CheckGameAddress(std::u16string_view address) {
    const bool game = browser::IsGameAddress(address);
    if (game) {
        FUZZ_REQUIRE(HasAllWords(address) && !StartsWithAWord(address));
        FUZZ_REQUIRE(browser::IsWebAddress(address));
        // Text after an address can only add later occurrences of the words.
        FUZZ_REQUIRE(browser::IsGameAddress(std::u16string(address) + u"&x=1"));
    }
    // The prefix holds none of the words and makes a web address, so in front of the address
    // every word's first occurrence moves off the start: the words alone decide.
    FUZZ_REQUIRE(browser::IsGameAddress(u"http://x/" + std::u16string(address)) ==
                 HasAllWords(address));
    // Without a web scheme in front, nothing is a game address.
    FUZZ_REQUIRE(!browser::IsGameAddress(u"data:," + std::u16string(address)));
}

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int Hex(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if ((c | 0x20) >= u'a' && (c | 0x20) <= u'f') {
        return (c | 0x20) - u'a' + 10;
    }
    return -1;
}

// The byte of a "%XX" escape at `at`, or -1.
int EscapeAt(std::u16string_view text, std::size_t at) {
    if (at + 3 > text.size() || text[at] != u'%' || Hex(text[at + 1]) < 0 ||
        Hex(text[at + 2]) < 0) {
        return -1;
    }
    return Hex(text[at + 1]) * 16 + Hex(text[at + 2]);
}

// How many continuation bytes the escaped UTF-8 sequence that the kept text ends in still
// lacks. Escapes never overlap, so reading them backwards from the cut finds the same ones a
// reader going forwards does.
std::size_t MissingContinuations(std::u16string_view kept) {
    std::size_t continuations = 0;
    for (std::size_t end = kept.size(); end >= 3; end -= 3) {
        const int byte = EscapeAt(kept, end - 3);
        if (byte < 0 || byte < 0x80 || byte > 0xF7) {
            return 0;
        }
        if (byte <= 0xBF) {
            ++continuations;
            continue;
        }
        const std::size_t needed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        return continuations < needed ? needed - continuations : 0;
    }
    return 0;
}

void CheckValue(std::u16string_view address, std::u16string_view key) {
    // Guarded on the heap, so a write past the field is AddressSanitizer's to see.
    struct Field {
        char16_t units[kFieldUnits];
    };
    auto field = std::make_unique<Field>();
    std::fill(std::begin(field->units), std::end(field->units), u'\xFFFF');
    browser::ExtractValue(address, key, field->units);

    const auto* end = std::find(std::begin(field->units), std::end(field->units), u'\0');
    FUZZ_REQUIRE(end != std::end(field->units));
    const std::u16string_view kept(field->units, static_cast<std::size_t>(end - field->units));

    const auto at = address.find(key);
    if (at == std::u16string_view::npos) {
        FUZZ_REQUIRE(kept.empty());
        return;
    }
    std::u16string_view value = address.substr(at + key.size());
    value = value.substr(0, value.find(u'&'));

    FUZZ_REQUIRE(kept.size() < kFieldUnits);
    FUZZ_REQUIRE(value.starts_with(kept));
    if (value.size() < kFieldUnits) {
        FUZZ_REQUIRE(kept.size() == value.size());
        return;
    }
    // Cut short: by less than one character, and never inside one.
    FUZZ_REQUIRE(kept.size() + kLongestCharacter > kFieldUnits - 1);
    FUZZ_REQUIRE(!(!kept.empty() && IsHigh(kept.back()) && IsLow(value[kept.size()])));
    const int next = EscapeAt(value, kept.size());
    const bool continues = next >= 0x80 && next <= 0xBF;
    FUZZ_REQUIRE(!(continues && MissingContinuations(kept) > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string address = fuzz::UnitsFromBytes(fuzz::AsText(data, size));
    // Addresses never hold U+0000; the field's terminator would cut a value at it.
    std::erase(address, u'\0');
    CheckGameAddress(address);
    CheckValue(address, u"sid=");
    CheckValue(address, u"acc=");
    return 0;
}
