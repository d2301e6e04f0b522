#pragma once
// The translations file format: lines ended by a line feed, each `"key" = "value";`. A line
// without "=" is skipped (blank lines, comments). The key is the text before the first "=" less
// the one character before it, trimmed of blanks and double quotes at both ends; the value is the
// text after it, trimmed of leading blanks and quotes and trailing blanks, quotes and
// semicolons. The two-character "\n" becomes a line feed; nothing else is unescaped, tabs and
// carriage returns are kept. Bytes are kept as they are (UTF-8 is never decoded). A key that
// trims to nothing is the key "". Parsing takes time linear in the size of the file.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Keys compare byte by byte; the transparent comparator lets a lookup use a view of the key.
using StringsTable = std::map<std::string, std::string, std::less<>>;

class StringsFile {
public:
    // The key and value of one line (without its line feed), or nullopt when the line holds no "=".
    static std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line);

    // Every entry of a whole file's bytes; when a key occurs twice the first entry wins.
    static StringsTable parse(std::string_view bytes);
};
