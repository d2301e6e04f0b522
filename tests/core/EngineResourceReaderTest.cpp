/*
 * Checks how translated texts get from a strings file to a lookup. The table asks its source, an
 * EngineResourceReader, for the file of the current language, and the reader finds it through the
 * search paths of a FileUtils. Most tests use a small temporary resource root with one French
 * file, so they can also cover a missing language, exact bytes and paths that lead out of the
 * root; the last one reads the game's own resources.
 */
#include "core/EngineResourceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/LocalizedStringTable.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A resource root of its own with one French strings file.
class StringsResources : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        root = temp.path();
        fs::create_directories(root / "fr.lproj");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test reads it. Binary mode keeps the bytes exactly as written.
        std::ofstream(root / "fr.lproj" / "Localizable.strings", std::ios::binary)
            << "/* test */\n\"PLAY\" = \"JOUER\";\n\"A\" = \"1=2\";\n";
        files.setResourceRoot(root.string());
    }
    long searchPathCount(const std::string& folder) const {
        const auto& paths = files.getSearchPaths();
        return std::count(paths.begin(), paths.end(), folder);
    }

    quonta::test::TempFolder temp{"strings"};
    fs::path root;
    engine::FileUtils files;
};

TEST_F(StringsResources, TheTableReadsTheLanguagesFileThroughTheSearchPaths) {
    EngineResourceReader reader(files);
    LocalizedStringTable table;
    table.setSource(&reader, [] { return std::string("fr"); });
    EXPECT_STREQ(table.lookup("PLAY"), "JOUER");
    EXPECT_STREQ(table.lookup("A"), "1=2");
    const char* untranslated = "QUIT";
    // Compares pointers, not text: a key without a translation comes back as the very pointer
    // passed in.
    EXPECT_EQ(table.lookup(untranslated), untranslated);
    EXPECT_EQ(searchPathCount("fr.lproj"), 1);
}

TEST_F(StringsResources, ALanguageWithoutAFileFallsBackToKeysAndAddsItsFolderOnce) {
    EngineResourceReader reader(files);
    LocalizedStringTable table;
    table.setSource(&reader, [] { return std::string("de"); });
    engine::LogCapture log;
    // The table stays unloaded, so repeated lookups are what could add the folder or log the
    // missing file again.
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(table.lookup("PLAY"), "PLAY");
    EXPECT_FALSE(table.isLoaded());
    EXPECT_EQ(searchPathCount("de.lproj"), 1) << "each retry must not grow the search paths";
    EXPECT_EQ(log.lines().size(), 1u) << "the missing file is reported once, not per text";
}

TEST_F(StringsResources, ReadsExactBytesOfTheFirstMatchAndNothingOutsideTheRoot) {
    EngineResourceReader reader(files);
    EXPECT_FALSE(reader.read("Localizable.strings")) << "not searched before its folder is added";
    EXPECT_FALSE(reader.hasSearchPath("fr.lproj"));
    reader.addSearchPath("fr.lproj");
    EXPECT_TRUE(reader.hasSearchPath("fr.lproj"));
    const auto bytes = reader.read("Localizable.strings");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "/* test */\n\"PLAY\" = \"JOUER\";\n\"A\" = \"1=2\";\n");

    engine::LogCapture log;
    reader.addSearchPath("../outside");
    EXPECT_FALSE(reader.hasSearchPath("../outside"));
    // With fr.lproj as a search path, this name would lead back to the real file, so it is refused
    // for its ".." and not because nothing is there.
    EXPECT_FALSE(reader.read("../fr.lproj/Localizable.strings"));
}

TEST(ShippedStrings, FrenchAndEnglishResolveFromTheGamesResources) {
    struct Case {
        const char* language;
        const char* hint;
    };
    for (const Case& c : {Case{"fr", "INDICE"}, Case{"en", "HINT"}}) {
        // New objects for each language, so no search path or loaded table carries over from
        // French to English.
        engine::FileUtils files;  // rooted at $QUONTA_RESOURCE_ROOT, the source tree in tests
        EngineResourceReader reader(files);
        LocalizedStringTable table;
        const std::string language = c.language;
        table.setSource(&reader, [language] { return language; });
        EXPECT_STREQ(table.lookup("HINT"), c.hint) << c.language;
        EXPECT_TRUE(table.isLoaded()) << c.language;
    }
}

}  // namespace
