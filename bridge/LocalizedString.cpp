#include "bridge/LocalizedString.h"

LocalizedStringTable& LocalizedString::table() {
    // Never destroyed: pointers into it are handed out for the life of the process, and a lookup
    // during static destruction must not find it gone.
    static LocalizedStringTable* const shared = new LocalizedStringTable();
    return *shared;
}

const char* LocalizedString::localizedString(const char* key, const char* /*comment*/) {
    return table().lookup(key);
}

void LocalizedString::connect(ResourceReader* reader, LocalizedStringTable::LanguageSource language) {
    table().setSource(reader, std::move(language));
}

std::string LocalizedString::replaceAll(std::string text, const std::string& from,
                                        const std::string& to) {
    if (from.empty()) return text;
    // Built afresh in one pass: replacing in place would move the rest of the text at each match.
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    return out;
}
