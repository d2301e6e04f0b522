// The shipped strings files as the game reads them: every key the code looks up is in the English
// file, both files read back whole, and every French format takes the same arguments as its key.

#include "bridge/Format.h"
#include "bridge/StringsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QUONTA_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The entry lines of a strings file (those holding "="), so a line the reader drops or merges
// with another shows up as a difference in count.
std::size_t entryLineCount(const std::string& text) {
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find('=') != std::string::npos) ++count;
    }
    return count;
}

// The text of a C++ string literal body with its simple escapes resolved, or nullopt when it
// holds an escape a key would never need (the scan then reports it rather than guess).
std::optional<std::string> unescapeLiteral(const std::string& body) {
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            text += body[i];
            continue;
        }
        if (++i == body.size()) return std::nullopt;
        switch (body[i]) {
            case 'n': text += '\n'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case '\'': text += '\''; break;
            default: return std::nullopt;
        }
    }
    return text;
}

struct KeyUse {
    std::string key;
    std::string where;  // file:line
};

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

void skipSpaces(const std::string& source, std::size_t& i) {
    while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
}

// The bodies of the string literals that start at `i` (just past the opening quote), joined as
// the compiler joins adjacent literals, so a long key may be split over lines; `i` ends past
// the last closing quote.
std::string joinedLiteralBodies(const std::string& source, std::size_t& i) {
    std::string body;
    for (;;) {
        const std::size_t start = i;
        while (i < source.size() && source[i] != '"') i += source[i] == '\\' ? 2 : 1;
        body += source.substr(start, std::min(i, source.size()) - start);
        std::size_t next = ++i;
        skipSpaces(source, next);
        if (next >= source.size() || source[next] != '"') return body;
        i = next + 1;
    }
}

// Every literal key passed straight to the lookup, to the localised formatter or to a file's
// own `tr` shorthand for the lookup in `source`.
std::vector<KeyUse> literalKeys(const std::string& source, const std::string& file) {
    std::vector<std::pair<std::size_t, KeyUse>> found;  // by offset, to report in file order
    for (const std::string name : {"LocalizedString::localizedString", "Format::localized",
                                   "Format::localizedSpan", "tr"}) {
        for (std::size_t at = source.find(name); at != std::string::npos;
             at = source.find(name, at + 1)) {
            // Only the name itself: not the end of a longer name or a member of something else.
            if (at > 0 && (isIdentifierChar(source[at - 1]) || std::string_view(".:>").find(source[at - 1]) !=
                                                                    std::string_view::npos))
                continue;
            std::size_t i = at + name.size();
            if (i < source.size() && isIdentifierChar(source[i])) continue;  // a longer name
            skipSpaces(source, i);
            if (i >= source.size() || source[i++] != '(') continue;
            skipSpaces(source, i);
            if (i >= source.size() || source[i++] != '"') continue;  // a key held in a variable
            const std::string body = joinedLiteralBodies(source, i);
            const auto line = 1 + std::count(source.begin(), source.begin() + at, '\n');
            const auto key = unescapeLiteral(body);
            found.push_back({at, {key ? *key : "<unreadable escape in " + body + ">",
                                  file + ":" + std::to_string(line)}});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<KeyUse> uses;
    for (auto& [at, use] : found) uses.push_back(std::move(use));
    return uses;
}

// The game's own sources: every folder that may show a text (tests and tools excluded).
std::vector<KeyUse> keysUsedByTheGame() {
    std::vector<KeyUse> uses;
    for (const char* folder : {"app", "bridge", "campaign", "core", "desktop", "game", "items", "modes",
                               "screens", "ui"}) {
        const fs::path dir = kRoot / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            auto found = literalKeys(readFile(entry.path()),
                                     fs::relative(entry.path(), kRoot).string());
            uses.insert(uses.end(), found.begin(), found.end());
        }
    }
    return uses;
}

// The keys of the generator's list (English text before the tab, "\n" as a line feed).
std::set<std::string> keysOfTheSourceList() {
    std::set<std::string> keys;
    std::istringstream lines(readFile(kRoot / "tools/assets/strings/texts.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line[0] == '@') continue;
        std::string key = line.substr(0, line.find('\t'));
        for (std::size_t at; (at = key.find("\\n")) != std::string::npos;) key.replace(at, 2, "\n");
        keys.insert(key);
    }
    return keys;
}

std::set<std::string> keysOf(const StringsTable& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table) keys.insert(key);
    return keys;
}

// The members of `a` that `b` lacks.
std::vector<std::string> onlyIn(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> missing;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    return missing;
}

class ShippedStrings : public ::testing::Test {
protected:
    void SetUp() override {
        englishText = readFile(kRoot / "en.lproj/Localizable.strings");
        frenchText = readFile(kRoot / "fr.lproj/Localizable.strings");
        ASSERT_FALSE(englishText.empty()) << "en.lproj/Localizable.strings is missing";
        ASSERT_FALSE(frenchText.empty()) << "fr.lproj/Localizable.strings is missing";
        english = StringsFile::parse(englishText);
        french = StringsFile::parse(frenchText);
    }

    std::string englishText, frenchText;
    StringsTable english, french;
};

TEST_F(ShippedStrings, HoldEveryKeyTheCodeLooksUp) {
    for (const auto& use : keysUsedByTheGame()) {
        EXPECT_TRUE(english.count(use.key))
            << use.where << " looks up a text missing from en.lproj/Localizable.strings: \""
            << use.key << "\" (add it to tools/assets/strings/texts.tsv and run make_strings.py)";
    }
}

TEST_F(ShippedStrings, ReadBackWholeWithEveryEnglishValueEqualToItsKey) {
    EXPECT_EQ(english.size(), entryLineCount(englishText)) << "an English line is lost or doubled";
    EXPECT_EQ(french.size(), entryLineCount(frenchText)) << "a French line is lost or doubled";
    for (const auto& [key, value] : english) EXPECT_EQ(value, key);
    // A key the reader may hand back must itself be printable text, never an empty line.
    EXPECT_EQ(english.count(""), 0u);
}

TEST_F(ShippedStrings, TranslateEveryEnglishKeyAndNothingElse) {
    for (const auto& key : onlyIn(keysOf(english), keysOf(french)))
        ADD_FAILURE() << "no French entry for \"" << key << "\"";
    for (const auto& key : onlyIn(keysOf(french), keysOf(english)))
        ADD_FAILURE() << "a French entry for \"" << key << "\", which is no English key";
    for (const auto& key : onlyIn(keysOfTheSourceList(), keysOf(english)))
        ADD_FAILURE() << "\"" << key << "\" is listed in texts.tsv but not in the English file"
                      << " (run tools/assets/strings/make_strings.py)";
    for (const auto& key : onlyIn(keysOf(english), keysOfTheSourceList()))
        ADD_FAILURE() << "\"" << key << "\" is in the English file but not in texts.tsv, so the"
                      << " next run of make_strings.py would drop it";
    for (const auto& [key, value] : french) {
        EXPECT_FALSE(value.empty()) << "no French text for \"" << key << "\"";
        EXPECT_TRUE(Format::conversionsMatch(key, value))
            << "the French format \"" << value << "\" does not take the arguments of \"" << key
            << "\"";
    }
}

TEST_F(ShippedStrings, KeepLineFeedsInTheClosingTexts) {
    // These keys hold real line feeds, written in the file as backslash-n.
    const std::string key = "NO MORE\nLEVELS TO\nCOMPLETE, BUT YOU\n CAN KEEP\nON PLAYING.";
    ASSERT_TRUE(french.count(key));
    EXPECT_NE(french.at(key).find('\n'), std::string::npos);
    EXPECT_EQ(french.at(key).find("\\n"), std::string::npos);
}

TEST(StringsKeyScan, FindsLiteralKeysOfBothCallFormsWithTheirEscapes) {
    const std::string source =
        "auto a = LocalizedString::localizedString(\"THANK YOU\\nFOR PLAYING\", nullptr);\n"
        "auto b = Format::localized( \"%1$d of %2$d goals\", done, total);\n"
        "auto c = Format::localizedSpan(\"Say \\\"hi\\\"\", args);\n"
        "auto d = LocalizedString::localizedString(variable);\n";
    const auto uses = literalKeys(source, "x.cpp");
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].key, "THANK YOU\nFOR PLAYING");
    EXPECT_EQ(uses[0].where, "x.cpp:1");
    EXPECT_EQ(uses[1].key, "%1$d of %2$d goals");
    EXPECT_EQ(uses[2].key, "Say \"hi\"");
    EXPECT_EQ(uses[2].where, "x.cpp:3");
}

TEST(StringsKeyScan, JoinsAdjacentLiteralsAndReadsTheShorthand) {
    const std::string source =
        "auto a = Format::localized(\"For every %d turns, \"\n"
        "                           \"you get a coin.\", 10);\n"
        "auto b = tr(\"SCORE\");\n"
        "auto c = tr (\"A\" \"B\" \"C\");\n"
        "auto d = LocalizedString::localizedString(\"one\"), e = std::string(\"two\");\n"
        "auto f = matrix(\"no\"), g = x.tr(\"no\"), h = X::tr(\"no\"), i = p->tr(\"no\");\n";
    const auto uses = literalKeys(source, "x.cpp");
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].key, "For every %d turns, you get a coin.");
    EXPECT_EQ(uses[0].where, "x.cpp:1");
    EXPECT_EQ(uses[1].key, "SCORE");
    EXPECT_EQ(uses[1].where, "x.cpp:3");
    EXPECT_EQ(uses[2].key, "ABC");
    EXPECT_EQ(uses[3].key, "one") << "a literal after the call's other arguments is not part of the key";
}

}  // namespace
