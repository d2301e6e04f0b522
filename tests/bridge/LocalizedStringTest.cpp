#include "bridge/LocalizedString.h"

#include "tests/bridge/FakeResourceReader.h"

#include <gtest/gtest.h>

TEST(LocalizedString, ReplaceAllNeverRescansWhatItInserted) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},
        {"aaa", "a", "aa", "aaaaaa"},  // would never end if inserted text were scanned again
        {"abab", "ab", "", ""},
        {"xyz", "q", "w", "xyz"},
        {"", "a", "b", ""},
        {"keep", "", "x", "keep"},  // an empty pattern changes nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizedString::replaceAll(c.text, c.from, c.to), c.expected)
            << c.text << " / " << c.from;
    }
}

// The process-wide table is filled once per process, so one test walks its whole life.
TEST(LocalizedString, ProcessWideLookupLoadsOnceFromTheConnectedResources) {
    const char* key = "CAMPAIGN MODE";
    EXPECT_EQ(LocalizedString::localizedString(key, nullptr), key);  // nothing connected yet

    static FakeResourceReader reader;  // must outlive every later lookup in this process
    reader.files[{"it.lproj", "Localizable.strings"}] =
        "\"CAMPAIGN MODE\" = \"MODALITÀ CAMPAGNA\";\n\"NO MORE\\nLEVELS\" = \"BASTA\\nLIVELLI\";\n";
    LocalizedString::connect(&reader, [] { return std::string("it"); });

    EXPECT_STREQ(LocalizedString::localizedString(key, "a note for translators"),
                 "MODALITÀ CAMPAGNA");
    EXPECT_STREQ(LocalizedString::localizedString("NO MORE\nLEVELS"), "BASTA\nLIVELLI");
    const char* missing = "Use a hint.";
    EXPECT_EQ(LocalizedString::localizedString(missing), missing);
    EXPECT_TRUE(LocalizedString::table().isLoaded());
}
