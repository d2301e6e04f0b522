#include "bridge/StringsFile.h"

#include "bridge/jni/Utf16.h"

namespace {

std::string_view trimmed(std::string_view text, std::string_view leading,
                         std::string_view trailing) {
    const std::size_t first = text.find_first_not_of(leading);
    if (first == std::string_view::npos) return {};
    text.remove_prefix(first);
    const std::size_t last = text.find_last_not_of(trailing);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// One pass over the text: each backslash-n becomes a line feed, everything else is copied.
std::string unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\\n", from)) != std::string_view::npos; from = at + 2) {
        out.append(text, from, at - from);
        out += '\n';
    }
    out.append(text, from);
    return out;
}

bool isAscii(unsigned char c) { return c >= 0x01 && c <= 0x7F; }

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        units[i] = static_cast<char16_t>(hi << 8 | lo);
    }
    std::string text = jni::utf16ToUtf8(units).text;
    if (bytes.size() % 2 != 0) text += "\xEF\xBF\xBD";  // half a character at the end
    return text;
}

}  // namespace

std::string StringsFile::utf8Text(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        return std::string(bytes.substr(3));
    }
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) return fromUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) return fromUtf16(bytes.substr(2), true);
    // No mark: UTF-8 text never holds a NUL, so an ASCII character beside one is UTF-16.
    if (bytes.size() >= 2 && isAscii(byte(0)) && byte(1) == 0) return fromUtf16(bytes, false);
    if (bytes.size() >= 2 && byte(0) == 0 && isAscii(byte(1))) return fromUtf16(bytes, true);
    return std::string(bytes);
}

std::optional<std::pair<std::string, std::string>> StringsFile::parseLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // The character just before "=" is dropped unseen: in `"key" = "value"` it is the blank.
    // A line that starts with "=" has none to drop.
    const std::string_view rawKey = line.substr(0, equals == 0 ? 0 : equals - 1);
    // A key that trims to nothing is kept as "": a lookup of "" finds it, and it harms nothing.
    const std::string_view key = trimmed(rawKey, " \"", " \"");
    const std::string_view value = trimmed(line.substr(equals + 1), " \"", " \";");
    return std::pair{unescaped(key), unescaped(value)};
}

StringsTable StringsFile::parse(std::string_view file) {
    const std::string text = utf8Text(file);
    std::string_view bytes = text;
    StringsTable table;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        if (auto entry = parseLine(line)) table.try_emplace(std::move(entry->first),
                                                            std::move(entry->second));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return table;
}
