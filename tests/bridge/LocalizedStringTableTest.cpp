/*
 * Checks when the table of translated texts reads its file, what it keeps and what it answers
 * without one. The first lookup that finds a file loads it, and later lookups are answered from
 * memory. Until then each lookup tries again and hands back the key. The tests steer this through
 * a fake reader, changing its files between lookups and counting its reads.
 */
#include "bridge/LocalizedStringTable.h"

#include "tests/bridge/FakeResourceReader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The fake matches names exactly, so this must be the very name the table asks its reader for.
constexpr char kFile[] = "Localizable.strings";

struct Fixture {
    FakeResourceReader reader;
    LocalizedStringTable table;
    std::string language = "fr";

    // The table keeps the address of `reader`, and the lambda keeps `this`, so a fixture must not
    // be copied or moved. A test may still change `language` or the files before the first load.
    Fixture() { table.setSource(&reader, [this] { return language; }); }
};

}  // namespace

TEST(LocalizedStringTable, AnswersFromTheCurrentLanguagesFile) {
    Fixture f;
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n";
    f.reader.files[{"de.lproj", kFile}] = "\"PLAY\" = \"SPIELEN\";\n";
    EXPECT_STREQ(f.table.lookup("PLAY"), "JOUER");
    EXPECT_TRUE(f.table.isLoaded());
}

TEST(LocalizedStringTable, FallsBackToTheVeryKeyPointer) {
    Fixture f;
    const char* key = "CAMPAIGN MODE";
    // Compares addresses, not texts: the caller's own pointer comes back.
    EXPECT_EQ(f.table.lookup(key), key);  // no file
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n";
    EXPECT_EQ(f.table.lookup(key), key);  // file, but no entry for it
    EXPECT_STREQ(f.table.lookup(nullptr), "");
}

TEST(LocalizedStringTable, RetriesWhileNoFileIsFoundWithoutGrowingTheSearchPaths) {
    Fixture f;
    for (int i = 0; i < 100; ++i) f.table.lookup("PLAY");
    // A failed search is not remembered, so 100 lookups make 100 reads.
    EXPECT_EQ(f.reader.reads, 100);
    // The language folder is added once; adding it at each lookup would leave 101 entries.
    EXPECT_EQ(f.reader.searchPaths, (std::vector<std::string>{"", "fr.lproj"}));
    EXPECT_FALSE(f.table.isLoaded());

    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n";
    EXPECT_STREQ(f.table.lookup("PLAY"), "JOUER");
    EXPECT_EQ(f.reader.searchPaths.size(), 2u);
}

TEST(LocalizedStringTable, AFileWithoutAUsableLineIsReadOnceNotAtEveryLookup) {
    // A file that is found but empty counts as loaded, unlike one that is not found. Each content
    // needs a new fixture, because a loaded table does not read again.
    for (const char* bytes : {"", "/* nothing yet */\n", "\n\n"}) {
        Fixture f;
        f.reader.files[{"fr.lproj", kFile}] = bytes;
        for (int i = 0; i < 50; ++i) EXPECT_STREQ(f.table.lookup("PLAY"), "PLAY");
        EXPECT_EQ(f.reader.reads, 1) << '"' << bytes << '"';
        EXPECT_TRUE(f.table.isLoaded());
    }
}

TEST(LocalizedStringTable, NeverReloadsOnceFilled) {
    Fixture f;
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n";
    const char* first = f.table.lookup("PLAY");
    const int readsAfterLoad = f.reader.reads;
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"CHANGED\";\n";
    f.language = "de";
    // Compares addresses, since callers may hold on to the returned pointer: neither the new file
    // nor the new language may replace the text behind it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.table.lookup("PLAY"), first);
    EXPECT_EQ(f.reader.reads, readsAfterLoad);
    EXPECT_STREQ(first, "JOUER");
}

TEST(LocalizedStringTable, FirstMatchInSearchPathOrderWins) {
    Fixture f;
    f.reader.files[{"", kFile}] = "\"PLAY\" = \"ROOT\";\n";
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n";
    // The paths are then "" and "fr.lproj", in that order, so the root file is found first.
    EXPECT_STREQ(f.table.lookup("PLAY"), "ROOT");
}

TEST(LocalizedStringTable, LanguageCodesThatAreNotPlainWordsLoadNothing) {
    for (const char* code : {"", "../secret", "fr/../..", "a b", "fr.lproj/x",
                             "averyveryverylonglanguagecode"}) {
        SCOPED_TRACE(code);
        Fixture f;
        f.language = code;
        // The root is already a search path, so any read at all would find this text. The long
        // code consists of letters only and is refused for its 29 characters.
        f.reader.files[{"", kFile}] = "\"PLAY\" = \"LEAKED\";\n";
        EXPECT_STREQ(f.table.lookup("PLAY"), "PLAY");
        EXPECT_EQ(f.reader.searchPaths, (std::vector<std::string>{""}));
        EXPECT_EQ(f.reader.reads, 0);
    }
}

TEST(LocalizedStringTable, WithoutASourceEveryTextIsItsKey) {
    LocalizedStringTable table;
    // A lookup before `setSource` must not mark the table as loaded, or the later source would be
    // ignored.
    EXPECT_STREQ(table.lookup("PLAY"), "PLAY");
    FakeResourceReader reader;
    reader.files[{"en.lproj", kFile}] = "\"PLAY\" = \"Play\";\n";
    table.setSource(&reader, [] { return std::string("en"); });
    EXPECT_STREQ(table.lookup("PLAY"), "Play");
}

TEST(LocalizedStringTable, ConcurrentFirstLookupsLoadOnceAndAgree) {
    Fixture f;
    f.reader.files[{"fr.lproj", kFile}] = "\"PLAY\" = \"JOUER\";\n\"QUIT\" = \"QUITTER\";\n";
    std::vector<const char*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes its own element, so `seen` needs no lock. `i` is captured by value
        // because the loop goes on changing it.
        threads.emplace_back([&, i] { seen[i] = f.table.lookup(i % 2 ? "PLAY" : "QUIT"); });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_STREQ(seen[i], i % 2 ? "JOUER" : "QUITTER");
    // The fake counts with a plain int, so the table itself must keep the threads from reading at
    // once. One read for eight lookups shows that the rest used the finished load.
    EXPECT_EQ(f.reader.reads, 1);
}
