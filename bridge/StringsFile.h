#pragma once
// The translations file format: lines ended by a line feed, each `"key" = "value";`. A line
// without "=" is skipped (blank lines, comments). The key is the text before the first "=" less
// the one character before it, trimmed of blanks and double quotes at both ends; the value is the
// text after it, trimmed of leading blanks and quotes and trailing blanks, quotes and
// semicolons. The two-character "\n" becomes a line feed; nothing else is unescaped, tabs and
// carriage returns are kept. Bytes are kept as they are (UTF-8 is never decoded). A key that
// trims to nothing is the key "". Parsing takes time linear in the size of the file.
// A whole file saved with a byte-order mark, or as UTF-16 (the usual encoding of these files
// elsewhere; with or without a mark, little- or big-endian), is first read as its UTF-8 text.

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

    // The file's text as UTF-8: a UTF-8 byte-order mark dropped; UTF-16 (told by its mark, or by
    // a first character of plain ASCII next to a NUL byte) converted, each unpaired surrogate
    // and a lone last byte becoming U+FFFD; any other bytes as they are.
    static std::string utf8Text(std::string_view bytes);
};
