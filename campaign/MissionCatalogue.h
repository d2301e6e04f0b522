#pragma once
// The fixed table of mission kinds: each identifier's English text (also its translation key),
// the numbers filled into that text, and the progress at which the mission is complete. The
// numbers double as the thresholds the progress rules test, so a goal's text and its rule can
// never disagree.

#include "campaign/MissionIdentifier.h"

#include <span>
#include <string>

struct MissionEntry {
    MissionIdentifier identifier;
    const char* text;     // English text or printf format; "" for the reserved values
    int numbers[2];       // filled into the text, in order; for score goals the points (and turns)
    int numberCount;      // how many of `numbers` the text takes (0, 1 or 2)
    int target;           // progress at which the mission is complete
};

class MissionCatalogue {
public:
    // Every entry, indexed by identifier: 0..52 (44..52 reserved, with an empty text).
    static std::span<const MissionEntry> entries();

    // The entry of `identifier`, or nullptr outside 0..52. Points into a table that never dies.
    static const MissionEntry* find(int identifier);

    // Progress needed to complete `identifier`: 10..60 for the six streaks, 1 for any other value.
    static int targetFor(int identifier);

    // The player-facing text, localised and filled in with printf rules (plain digits, no
    // thousands separator). Reserved values give the localised empty text; values outside 0..52
    // give "" without any lookup.
    static std::string textFor(int identifier);
};
