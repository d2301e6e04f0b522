/*
 * Checks the conversions between UTF-8 and UTF-16 against exact tables. Each conversion returns
 * its text together with a valid flag. Sound input must survive both directions with the flag set;
 * damaged input must clear the flag and still give text, with U+FFFD standing for what could not
 * be converted.
 */
#include "bridge/jni/Utf16.h"

#include <gtest/gtest.h>

namespace {

using jni::utf16ToUtf8;
using jni::utf8ToUtf16;

TEST(Utf16, ValidTextCrossesBothWaysUnchanged) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // The pair for U+1F389 comes from 0x1F389 - 0x10000 = 0xF389: the upper bits 0x3C give D83C
    // and the lower ten bits 0x389 give DF89. The NUL case passes its length of 3, as the literal
    // alone would end at the NUL.
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII", "PLAY", u"PLAY"},
        {"two-byte", "MODALIT\xC3\x80", u"MODALIT\u00C0"},
        {"three-byte", "\xE2\x82\xAC 5", u"\u20AC 5"},
        {"emoji needs a surrogate pair", "\xF0\x9F\x8E\x89!", u"\U0001F389!"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"a line feed", "NO MORE\nLEVELS", u"NO MORE\nLEVELS"},
    };
    for (const Case& c : cases) {
        const auto forward = utf8ToUtf16(c.utf8);
        EXPECT_TRUE(forward.valid) << c.what;
        EXPECT_EQ(forward.text, c.utf16) << c.what;
        const auto back = utf16ToUtf8(c.utf16);
        EXPECT_TRUE(back.valid) << c.what;
        EXPECT_EQ(back.text, c.utf8) << c.what;
    }
}

TEST(Utf16, DamagedUtf8IsReportedAndEachBadSequenceReplacedOnce) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string expected;
    };
    // The number of marks shows where a bad sequence ends. E0 80 AF counts as one, while in C0 AF
    // the C0 stands alone and AF is then a stray byte, which makes two. In the case cut short by
    // A, the A itself must survive.
    const Case cases[] = {
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"a lead byte that never starts UTF-8", "\xFF", u"\uFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},  // C0 is never a lead
        {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD"},
        {"an encoded surrogate (modified UTF-8's emoji)", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"cut short at the end", "ok\xE2\x82", u"ok\uFFFD"},
        {"cut short by the next character", "\xE2\x82" "A", u"\uFFFDA"},
        {"Latin-1 bytes", "caf\xE9", u"caf\uFFFD"},
    };
    for (const Case& c : cases) {
        const auto converted = utf8ToUtf16(c.utf8);
        EXPECT_FALSE(converted.valid) << c.what;
        EXPECT_EQ(converted.text, c.expected) << c.what;
    }
}

TEST(Utf16, UnpairedSurrogatesAreReportedAndReplaced) {
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string expected;
    };
    // EF BF BD is U+FFFD in UTF-8. In the last case the second D83C cannot complete the first, so
    // each gets its own mark.
    const Case cases[] = {
        {"a lone high surrogate at the end", u"a\xD83C", "a\xEF\xBF\xBD"},
        {"a lone low surrogate", std::u16string(u"\xDF89x"), "\xEF\xBF\xBDx"},
        {"two highs in a row", std::u16string(u"\xD83C\xD83C"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const auto converted = utf16ToUtf8(c.utf16);
        EXPECT_FALSE(converted.valid) << c.what;
        EXPECT_EQ(converted.text, c.expected) << c.what;
    }
}

}  // namespace
