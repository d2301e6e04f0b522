#include "engine/platform/Device.h"

#include "engine/base/Log.h"

#include <cstdlib>

namespace engine {

namespace {
std::string languageOverride;
}

std::string Device::languageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) return {};
        code.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    // ISO 639-1 and -2 codes; "c" of the C locale is too short to be one.
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

std::string Device::getLanguageCode() {
    if (!languageOverride.empty()) return languageOverride;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            // The first variable set decides, as for the C library: LC_ALL=C means no language.
            std::string code = languageFromLocale(value);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}

void Device::setLanguageCode(std::string_view code) {
    if (code.empty()) {
        languageOverride.clear();
        return;
    }
    std::string parsed = languageFromLocale(code);
    if (parsed.empty()) {
        engine::log("Device: '%.*s' names no language; keeping '%s'", static_cast<int>(code.size()), code.data(),
                    getLanguageCode().c_str());
        return;
    }
    languageOverride = parsed;
}

} // namespace engine
