/*
 * Pins down how text formats are filled, refused and compared, and what is shown when a
 * translation does not fit. The first two tests run tables of formats through `apply`, which gives
 * a text only if the format and the arguments agree completely. The third compares two formats
 * without any arguments. The last two cover the callers' side: a translation that disagrees with
 * its key gives way to the key, and the localised call looks the key up before filling it.
 */
#include "bridge/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

// Checked at compile time because a dangling text might still look right at run time. The string
// would be destroyed at the end of the full expression, before a stored argument is read.
static_assert(!std::is_constructible_v<FormatArg, std::string&&>,
              "a text argument is borrowed, so a temporary string must not bind");

namespace {

// Lets the tables hold their arguments in a vector. An empty result means the format was refused,
// which differs from a format that yields an empty text.
std::optional<std::string> formatted(std::string_view format, std::vector<FormatArg> args) {
    return Format::apply(format, args);
}

}  // namespace

TEST(Format, FillsConversionsLikePrintf) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Plain conversions take the arguments from left to right, while "%2$d" picks the second
    // wherever it stands. "%%" takes none, so "100%% sure, %d%%" needs just the 40. In the long
    // row, 255 gives ff and FF in hexadecimal, and 8 gives 10 in octal.
    const Case cases[] = {
        {"Reach %d points score.", {10000}, "Reach 10000 points score."},  // no thousands separator
        {"%1$d of %2$d goals", {2, 5}, "2 of 5 goals"},
        {"%2$d / %1$d", {2, 5}, "5 / 2"},
        {"%1$d and %1$d again", {7}, "7 and 7 again"},
        {"Gold rush will be ready in %s", {"12 minutes"}, "Gold rush will be ready in 12 minutes"},
        {"%d => %s", {3, std::string_view("x")}, "3 => x"},
        {"%5d|%-5d|%05d|%+d|%x|%X|%o|%u", {42, 42, 42, 42, 255, 255, 8, 7},
         "   42|42   |00042|+42|ff|FF|10|7"},
        {"%ld %lld %hd %zu", {1, 2, 3, 4}, "1 2 3 4"},  // length modifiers follow the argument
        {"%.2f %e %g", {3.14159, 1000.0, 0.5}, "3.14 1.000000e+03 0.5"},
        {"[%5s][%-5s][%.2s]", {"ab", "ab", "abc"}, "[   ab][ab   ][ab]"},
        {"%c%c", {'o', 'k'}, "ok"},
        {"100%% sure, %d%%", {40}, "100% sure, 40%"},
        {"no conversions at all", {}, "no conversions at all"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto text = formatted(c.format, c.args);
        // Fatal, as the next line dereferences the result. A refused format therefore ends the
        // whole test, and the trace above names it.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
}

TEST(Format, RefusesFormatsThatDoNotTakeTheArguments) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
    };
    // The rules are stricter than printf's: each argument must be read, and as one type only. In
    // rows such as "%S" with a text or "%'d" with 1000 the argument itself would suit, so it is
    // the spelling of the conversion that is refused.
    const Case cases[] = {
        {"%s", {5}},                      // text read from an integer
        {"%d", {"five"}},                 // integer read from a text
        {"%f", {5}},                      // real read from an integer
        {"%d %d", {5}},                   // one argument too few
        {"%d", {5, 6}},                   // an argument left over
        {"%3$d", {1, 2, 3}},              // nothing says what 1 and 2 are
        {"%2$d", {1, 2}},                 // argument 1 never read
        {"%1$d %d", {1, 2}},              // positional and sequential mixed
        {"%d %2$d", {1, 2}},
        {"%1$d %1$s", {1}},               // one argument read as two types
        {"50%", {}},                      // stray percent at the end
        {"%", {}},
        {"%n", {1}}, {"%p", {1}}, {"%q", {1}}, {"%S", {"x"}}, {"%'d", {1000}},
        {"%*d", {3, 4}}, {"%.*d", {3, 4}},  // widths from arguments
        {"%0$d", {1}},
        {"%33$d", {1}},                   // positions past any real text
        {"%256d", {1}}, {"%.256f", {1.0}}, {"%99999999999999999999d", {1}},
        {"%-+ #0-+ #0d", {1}},            // absurd flag runs
        {"%l", {1}}, {"%1$", {1}}, {"%5", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_FALSE(formatted(c.format, c.args).has_value());
    }
}

TEST(Format, MatchesConversionsByArgumentWhereverTheyStand) {
    struct Case {
        const char* key;
        const char* translation;
        bool matches;
    };
    // What counts is which arguments are read and as what type, not their order, number of uses or
    // length modifier. "%d sur %d" reads arguments 1 and 2, just like "%1$d of %2$d", and "%1$d
    // points, %1$d !" still reads only argument 1. In printf terms the "% u" inside "100% un
    // indice" is a conversion with a space flag, so a literal percent sign must be doubled.
    const Case cases[] = {
        {"%1$d of %2$d goals", "%1$d sur %2$d objectifs", true},
        {"%1$d of %2$d goals", "%2$d objectifs, %1$d faits", true},
        {"%1$d of %2$d goals", "%d sur %d", true},
        {"Reach %d points score.", "Atteindre %d points.", true},
        {"Reach %d points score.", "Atteindre %ld points.", true},
        {"Reach %d points score.", "%1$d points, %1$d !", true},
        {"Use a hint.", "Utilise un indice.", true},
        {"Use a hint.", "100%% !", true},
        {"Reach %d points score.", "Atteindre %s points.", false},
        {"Reach %d points score.", "Atteindre des points.", false},
        {"Reach %d points score.", "%d sur %d", false},
        {"%1$d of %2$d goals", "%1$d sur %3$d", false},
        {"%1$d of %2$d goals", "%1$d sur %d", false},
        {"Gold rush will be ready in %s", "Prêt dans %d", false},
        {"Use a hint.", "Utilise 100% un indice.", false},
        {"Use a hint.", "Utilise %s.", false},
        {"%c", "%d", false},  // a character is not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.translation);
        EXPECT_EQ(Format::conversionsMatch(c.key, c.translation), c.matches);
    }
}

TEST(Format, UsesTheKeyWhenTheTranslationDisagrees) {
    const std::vector<FormatArg> two{500, 2};
    const char* key = "Reach %1$d points score in the first %2$d turns.";
    // The translation may swap the order: "%2$d" takes the 2 and "%1$d" the 500.
    EXPECT_EQ(Format::withFallback(key, "En %2$d tours, %1$d points.", two), "En 2 tours, 500 points.");
    // One bad conversion drops the whole translation: "%2$s" wants a text but argument 2 is an
    // integer, so the key is filled instead.
    EXPECT_EQ(Format::withFallback(key, "En %2$s tours, %1$d points.", two),
              "Reach 500 points score in the first 2 turns.");
    // Argument 3 does not exist, and arguments 1 and 2 are not read.
    EXPECT_EQ(Format::withFallback(key, "En %3$d tours", two),
              "Reach 500 points score in the first 2 turns.");
    // The same pointer serves as key and translation, as happens when a lookup falls back to its
    // key.
    EXPECT_EQ(Format::withFallback(key, key, two), "Reach 500 points score in the first 2 turns.");

    // A key that does not take its arguments is the caller's slip: shown unformatted.
    EXPECT_EQ(Format::withFallback("Reach %d points score.", "Atteindre %d points.",
                                   std::vector<FormatArg>{"text"}),
              "Reach %d points score.");
}

TEST(Format, LocalizedFormatsTheLookupOfItsKey) {
    // No translation is connected in this program, so the key is its own translation.
    EXPECT_EQ(Format::localized("Make nine %d times in a row.", 10), "Make nine 10 times in a row.");
    EXPECT_EQ(Format::localized("%1$d of %2$d goals", 2, 5), "2 of 5 goals");
    EXPECT_EQ(Format::localized("Use a hint."), "Use a hint.");
    // A null key gives an empty text, so callers need not check for it.
    EXPECT_EQ(Format::localized(nullptr), "");
}
