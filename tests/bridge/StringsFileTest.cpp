/*
 * Feeds strings-file text held in memory to the parser and compares the result with exact entries.
 * Single lines come first, to pin the trimming rules, then whole texts for splitting, repeated
 * keys, damage and size, and at the end the encodings, which must all come out as UTF-8 entries.
 * Expected keys and values are spelled out byte by byte, so a small change in trimming or decoding
 * shows as a mismatch. The tests share no state.
 */
#include "bridge/StringsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// skipped comes last so that a row may leave it out; such a row expects an entry, even one with an
// empty key or value.
struct LineCase {
    const char* why;
    std::string line;
    std::string key;    // "" with skipped = true when the line yields nothing
    std::string value;
    bool skipped = false;
};

}  // namespace

// The key is what stands before the first equals sign, less its last character, then stripped of
// quotes and blanks at both ends. OK=Yes therefore gives O, while a key written with a blank
// before the sign loses just that blank. The value's trailing trim takes semicolons too, and stops
// at the first other character.
TEST(StringsFile, ParsesEachLineByTheTrimmingRules) {
    const LineCase cases[] = {
        {"the expected form", R"("PLAY" = "JOUER";)", "PLAY", "JOUER"},
        {"no blanks: the dropped character is the key's closing quote", R"("PLAY"="JOUER";)",
         "PLAY", "JOUER"},
        {"an unquoted key against the equals sign loses its last character", "OK=Yes", "O", "Yes"},
        {"a value keeps every equals sign after the first", R"("A" = "1=2";)", "A", "1=2"},
        {"backslash-n becomes a line feed in key and value", R"("NO MORE\nLEVELS" = "FINI\nX";)",
         "NO MORE\nLEVELS", "FINI\nX"},
        {"other escapes stay as they are", R"("Say \"hi\"" = "Dis \"salut\"";)", R"(Say \"hi\)",
         R"(Dis \"salut\)"},
        {"an escaped quote at the end leaves a trailing backslash", R"("Q" = "a\"";)", "Q", "a\\"},
        {"a carriage return stops the trailing trim", "\"K\" = \"V\";\r", "K", "V\";\r"},
        {"tabs are ordinary characters", "\t\"K\" = \"V\"\t", "\t\"K", "V\"\t"},
        {"trailing semicolons, quotes and blanks all go", R"("K" = "V" ;; "  ;)", "K", "V"},
        {"an empty value is kept", R"("EMPTY" = "";)", "EMPTY", ""},
        {"a line without an equals sign is skipped", "/* comment */", "", "", true},
        {"a blank line is skipped", "", "", "", true},
        {"an equals sign first gives the empty key", "=value", "", "value"},
        {"a key of quotes and blanks only is the empty key", R"(" " = "x";)", "", "x"},
        {"bytes are kept undecoded, NUL and invalid UTF-8 included", "\"K\xff\0\" = \"\xc3\x28\0\";"s,
         "K\xff\0"s, "\xc3\x28\0"s},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.why);
        const auto entry = StringsFile::parseLine(c.line);
        if (c.skipped) {
            EXPECT_FALSE(entry.has_value());
            continue;
        }
        // Stops the test here, because the next lines dereference the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->first, c.key);
        EXPECT_EQ(entry->second, c.value);
    }
}

TEST(StringsFile, SplitsOnlyAtLineFeedsAndKeepsTheFirstOfTwoEntries) {
    const StringsTable table = StringsFile::parse(
        "/* French */\n"
        "\"PLAY\" = \"JOUER\";\n"
        "\n"
        "\"PLAY\" = \"AUTRE\";\n"
        "\"A\" = \"1\";\r\"B\" = \"2\";\n"  // a lone CR does not end a line
        "\"LAST\" = \"no line feed at the end\";");
    // A keeps the second pair inside its value: the line splits at its first equals sign, and
    // trimming reaches just the outer ends.
    const StringsTable expected = {
        {"PLAY", "JOUER"},
        {"A", "1\";\r\"B\" = \"2"},
        {"LAST", "no line feed at the end"},
    };
    EXPECT_EQ(table, expected);
}

TEST(StringsFile, DamagedFilesGiveWhatIsUsableAndNeverMore) {
    EXPECT_TRUE(StringsFile::parse("").empty());
    EXPECT_TRUE(StringsFile::parse("\n\n\n").empty());
    // A lone equals sign still counts as an entry, with both sides empty.
    EXPECT_EQ(StringsFile::parse("="s), (StringsTable{{"", ""}}));
    EXPECT_TRUE(StringsFile::parse("\0\0\0=\0"s).size() == 1);  // NULs are ordinary bytes

    // One huge line, and a huge file of short ones.
    const std::string huge = "\"K\" = \"" + std::string(1 << 20, 'v') + "\";";
    const StringsTable one = StringsFile::parse(huge);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.at("K").size(), std::size_t{1} << 20);

    // A value made of nothing but escapes turns each into one line feed.
    std::string escapes;
    // Each step adds two characters, a backslash and an n, so the value stays on one line of the
    // file and its 400,000 bytes shrink to 200,000 line feeds.
    for (int i = 0; i < 200000; ++i) escapes += "\\n";
    const StringsTable unescaped = StringsFile::parse("\"E\" = \"" + escapes + "x\";");
    EXPECT_EQ(unescaped.at("E"), std::string(200000, '\n') + "x");

    std::string many;
    // The number keeps the keys distinct; repeated keys would collapse into one entry.
    for (int i = 0; i < 20000; ++i) many += "\"k" + std::to_string(i) + "\" = \"v\";\n";
    EXPECT_EQ(StringsFile::parse(many).size(), 20000u);
}

namespace {

// `text` (UTF-8) as UTF-16 code units, little- or big-endian, after `mark`.
std::string utf16(const std::u16string& units, bool bigEndian, std::string mark = "") {
    for (const char16_t u : units) {
        // U+00E7 splits into 00 and E7, written E7 00 in little-endian order. A character beyond
        // U+FFFF is two units, and the swap stays within each.
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        mark += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return mark;
}

}  // namespace

TEST(StringsFile, AFileSavedInAnyUsualEncodingGivesTheSameEntries) {
    // The literal is split after A7 because the a of "ais" would otherwise be read as another hex
    // digit.
    const std::string utf8 = "/* Fran\xC3\xA7" "ais */\n\"PLAY\" = \"JOUER\";\n\"Well done\" = \"Bravo \xF0\x9F\x8E\x89\";\n";
    const std::u16string units = u"/* Fran\u00E7ais */\n\"PLAY\" = \"JOUER\";\n\"Well done\" = \"Bravo \U0001F389\";\n";
    const StringsTable expected = {{"PLAY", "JOUER"}, {"Well done", "Bravo \xF0\x9F\x8E\x89"}};
    // In the rows without a mark, the opening slash beside a NUL shows the byte order: 2F 00 or 00
    // 2F.
    const struct {
        const char* encoding;
        std::string bytes;
    } files[] = {
        {"UTF-8", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 little-endian with a mark", utf16(units, false, "\xFF\xFE")},
        {"UTF-16 big-endian with a mark", utf16(units, true, "\xFE\xFF")},
        {"UTF-16 little-endian without a mark", utf16(units, false)},
        {"UTF-16 big-endian without a mark", utf16(units, true)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.encoding);
        EXPECT_EQ(StringsFile::parse(f.bytes), expected);
    }
}

TEST(StringsFile, DamagedUtf16BecomesReplacementCharactersNotLostLines) {
    // An unpaired surrogate in one value, and half a character at the very end.
    const std::string file = utf16(u"\"A\" = \"x\xD800y\";\n\"B\" = \"2\";\n\"C\" = \"3\"", false, "\xFF\xFE") + "!";
    // The added "!" is one byte where a unit needs two, so it becomes U+FFFD (EF BF BD). That
    // character ends C's value and stops the trailing trim, which is why the quote after 3
    // survives.
    const StringsTable expected = {{"A", "x\xEF\xBF\xBDy"}, {"B", "2"}, {"C", "3\"\xEF\xBF\xBD"}};
    EXPECT_EQ(StringsFile::parse(file), expected);
    // Text whose first byte is no ASCII character beside a NUL stays the bytes it was.
    EXPECT_EQ(StringsFile::utf8Text("\0\0\0="s), "\0\0\0="s);
    EXPECT_EQ(StringsFile::utf8Text("\xC3\xA9\0"s), "\xC3\xA9\0"s);
}
