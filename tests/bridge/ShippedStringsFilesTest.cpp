// The strings files the game ships go through the same parser and format check as any other, so
// a translation that would be refused at run time (or an entry the parser would drop) fails here.

#include "bridge/Format.h"
#include "bridge/StringsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(ShippedStringsFiles, EveryEntryParsesAndEveryFormatMatchesItsKey) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const std::string path =
            std::string(QUONTA_SOURCE_DIR) + "/" + language + ".lproj/Localizable.strings";
        const std::string bytes = readFile(path);
        ASSERT_FALSE(bytes.empty()) << "no strings file at " << path;

        int entryLines = 0;
        std::istringstream lines(bytes);
        for (std::string line; std::getline(lines, line);) {
            if (line.find('=') != std::string::npos && line.rfind("/*", 0) != 0) ++entryLines;
        }
        const StringsTable table = StringsFile::parse(bytes);
        EXPECT_EQ(static_cast<int>(table.size()), entryLines) << "an entry was dropped or repeated";
        for (const auto& [key, value] : table) {
            if (key.find('%') == std::string::npos) continue;
            EXPECT_TRUE(Format::conversionsMatch(key, value)) << key << " = " << value;
        }
    }
}
