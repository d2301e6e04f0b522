#include "bridge/StringsFile.h"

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

}  // namespace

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

StringsTable StringsFile::parse(std::string_view bytes) {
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
