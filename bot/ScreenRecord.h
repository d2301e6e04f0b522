#pragma once
// What the bot sees of the screen: the record the `dump` script command writes (scene, overlays,
// the buttons of the top-most layer with their titles and centres, and on the play screen its own
// fields: level, score, coins, the board's cells with where they show, the running total, whether
// the board takes a touch, the level's goals), read into a plain value. Only what a person sees
// on the screen; nothing of the game's inside.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "rules/Board.h"

namespace bot {

struct ScreenButton {
    std::string title;
    bool enabled = true;
    engine::Vec2 at;  // centre, design points
};

struct ScreenGoal {
    int id = -1;  // the goal's identifier (what its text says, as a number)
    std::string text;
    int progress = 0;
    int target = 1;
    bool done = false;
};

struct ScreenLever {
    engine::Vec2 at;      // the knob
    engine::Vec2 pullTo;  // where a full pull ends
    bool live = false;    // it takes a touch now
    bool rare = false;    // the machine shown is the rare one
};

struct ScreenRecord {
    std::string scene;
    std::vector<std::string> overlays;  // bottom to top
    std::vector<ScreenButton> buttons;

    // The play screen's fields (hasBoard false elsewhere).
    bool hasBoard = false;
    int level = 0;
    int score = 0;
    int turns = 0;
    int gold = 0;
    int silver = 0;
    int remainingSeconds = 0;
    int runningTotal = 0;
    std::vector<int> selection;
    engine::Vec2 runningTotalAt;
    Board board;
    engine::Vec2 cellAt[kBoardCellCount];  // where each cell shows, by index
    bool touchLive = false;
    std::vector<ScreenGoal> goals;

    std::optional<ScreenLever> lever;  // the gacha's machine, while it shows
    std::string revealed;              // the item the gacha's panel shows won, while it shows

    // Reads a dump; nullopt, with `error` set, when the text is not one.
    static std::optional<ScreenRecord> parse(const std::string& json, std::string* error = nullptr);

    // The top-most overlay's class, or "" without one.
    std::string topOverlay() const { return overlays.empty() ? std::string() : overlays.back(); }
    // The front-most enabled button titled `title`, or null; one inside the design width
    // (0..320 points) before one scrolled off it.
    const ScreenButton* button(const std::string& title) const;
};

}  // namespace bot
