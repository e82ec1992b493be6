/*
 * Checks the conversions between UTF-16 and UTF-8 in both directions. Well-formed text must
 * round-trip unchanged, including empty, full-width and supplementary-plane text. Malformed input
 * in either direction must become U+FFFD replacement characters.
 */
#include <gtest/gtest.h>

#include "base/TextEncoding.h"

namespace {

struct Utf16Case {
    std::u16string utf16;
    std::string utf8;
};

TEST(TextEncodingTest, WellFormedTextRoundTrips) {
    const Utf16Case cases[] = {
        {u"", ""},
        {u"game.client", "game.client"},
        {u"你确定要退出微端？", "你确定要退出微端？"},
        {u"ｘｘｙ", "ｘｘｙ"},
        {u"\U0001F409 dragon", "\U0001F409 dragon"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(base::FromUtf8(c.utf8), c.utf16);
    }
}

TEST(TextEncodingTest, MalformedUtf16BecomesReplacementCharacters) {
    // The cases are a high surrogate with nothing after it, a low surrogate with nothing before
    // it, and a high surrogate followed by a full pair. Each unpaired unit becomes one U+FFFD, and
    // the valid pair after it still gives U+10000.
    const Utf16Case cases[] = {
        {std::u16string{u'a', char16_t(0xD800)}, "a\uFFFD"},
        {std::u16string{char16_t(0xDC00), u'b'}, "\uFFFDb"},
        {std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}, "\uFFFD\U00010000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::ToUtf8(c.utf16), c.utf8);
    }
}

TEST(TextEncodingTest, MalformedUtf8BecomesReplacementCharacters) {
    // Each malformed sequence yields a single U+FFFD, not one per byte. The byte that cuts a
    // sequence short is then decoded on its own, as the x in the last case shows.
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},            // truncated sequence
        {"\xC0\xAF", u"\uFFFD"},          // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
        {"\xE4\xBD"
         "x",
         u"\uFFFDx"},  // a sequence cut short by an ASCII byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::FromUtf8(c.utf8), c.utf16);
    }
}

}  // namespace
