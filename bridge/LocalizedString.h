#pragma once
// The one lookup every displayed text passes through. A text's key is its English wording
// ("CAMPAIGN MODE", "Reach %d points score."); the process-wide table answers with the current
// language's translation or the key itself. For format keys use Format::localized, which checks a
// translation's conversions before using it.

#include "bridge/LocalizedStringTable.h"

#include <string>

class LocalizedString {
public:
    // The translation of `key`, or the very `key` pointer when there is none (a null key gives
    // ""). `comment` is a note for translators and is ignored. A translation stays valid until
    // the program ends.
    static const char* localizedString(const char* key, const char* comment = nullptr);

    // Plugs in the resources and the device language that later loads use. `reader` is borrowed
    // and must live until the process ends or the next connect; nullptr detaches it.
    static void connect(ResourceReader* reader, LocalizedStringTable::LanguageSource language);

    // A copy of `text` with every `from` replaced by `to`, scanning on after each inserted `to`
    // so inserted text is never replaced again. An empty `from` gives `text` unchanged.
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);

    // The process-wide table (lives until the program ends).
    static LocalizedStringTable& table();
};

// The short name the screens use for the lookup: tr("OK") is LocalizedString::localizedString("OK").
inline const char* tr(const char* key) { return LocalizedString::localizedString(key); }
