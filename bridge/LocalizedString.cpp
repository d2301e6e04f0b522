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
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
    return text;
}
