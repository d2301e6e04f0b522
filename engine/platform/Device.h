#pragma once
// Facts about the device the game adapts to. The language is a lower-case ISO 639 code ("en",
// "fr"): on the desktop it comes from the locale (LC_ALL, then LC_MESSAGES, then LANG, the first
// one set), "en" when none names a language; a host (the desktop's --lang, the Android activity)
// may override it. The code is always two or three letters, so it is safe to use in a file name.
// Main thread only.

#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    // The language code the game should use: the override when set, else the locale's, else "en".
    static std::string getLanguageCode();
    // Overrides the language ("fr", "pt-BR" and "de_DE.UTF-8" all give their language part).
    // "" removes the override. A value naming no language is refused with a log line.
    static void setLanguageCode(std::string_view code);
    // The language part of a locale or language tag, lower-case, or "" when it names none
    // ("C", "POSIX", "", "1x").
    static std::string languageFromLocale(std::string_view locale);
};

} // namespace engine
