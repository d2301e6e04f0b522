#pragma once
// The texts the title screen shows while the gold rush is still cooling down. Seconds are whole
// seconds left; hours are s / 3600 and minutes (s mod 3600) / 60, both rounded down.

#include <string>

class TitleScreenCooldown {
public:
    // "less than a minute" under 60 s; "%d minutes" with no whole hour; otherwise
    // "%1$d hours and %2$d minutes". Translated. Negative seconds read as 0.
    static std::string timeText(long long seconds);
    // "Gold rush will be ready in %s" with timeText(seconds), translated.
    static std::string message(long long seconds);
};
