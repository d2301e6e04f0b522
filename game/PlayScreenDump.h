#pragma once
// The play screen's state as JSON, for replays and bug reports: the board's cells by index with
// all five fields, the selection, the running total, score, turns, coins, level number, the
// seconds left in the turn, whether the board takes a touch now (`touchLive`) and the level's goals
// as the goals panel shows them (`goals`: id, text, progress, target, done); with each cell, and with the running total, the design point where a
// script taps it ("x", "y", one decimal). Keys come in a fixed order and numbers are plain decimal, so two runs
// of the same seed and script give byte-identical dumps.

#include <string>

class HelloWorld;

class PlayScreenDump {
public:
    // The JSON text of `screen` (borrowed for the call), one line, ending in a newline.
    static std::string toJson(const HelloWorld& screen);
    // Writes the JSON of the play screen in the running scene to `path`. False, with a log line,
    // when no play screen is running or the file cannot be written.
    static bool writeRunningPlayScreen(const std::string& path);
};
