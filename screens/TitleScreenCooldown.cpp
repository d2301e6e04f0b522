/*
 * Splits the seconds left into hours and minutes, picks one of three translated phrases for them
 * and sets that phrase into the alert's sentence.
 */
#include "screens/TitleScreenCooldown.h"

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"

std::string TitleScreenCooldown::timeText(long long seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 s gives 1 hour and 2 minutes; the remaining 5 s are dropped.
    const long long hours = seconds / 3600;
    const long long minutes = (seconds % 3600) / 60;
    if (hours == 0 && minutes == 0) return LocalizedString::localizedString("less than a minute");
    if (hours == 0) return Format::localized("%d minutes", minutes);
    return Format::localized("%1$d hours and %2$d minutes", hours, minutes);
}

std::string TitleScreenCooldown::message(long long seconds) {
    const std::string time = timeText(seconds);
    return Format::localized("Gold rush will be ready in %s", time);
}
