#pragma once
// The desktop program's command line:
//   --headless          run without a window (offscreen software rendering)
//   --frames N          stop after N frames (headless default: 120, or the end of the script)
//   --screenshot FILE   save the last frame as PNG when the run ends
//   --data-dir DIR      where the game keeps its saved state
//   --script FILE       replay taps, drags, waits, keys and screenshots (see HostScript.h)
//   --lang CODE         the device language the game sees ("en", "fr", ...)
//   --seed N            a seed the game may use for its random draws in reproducible runs
//   --size WxH          window or offscreen size in pixels (default 540x960)
//   --demo              show the engine, widget and alert demos instead of the game
//   --bot               a bot plays the campaign (bot/Bot.h); --bot-games N stops it after N
//                       games, --bot-log FILE writes what it did as JSON lines (both imply --bot)
//   --help
// The game never reads these: main() hands each one on as a value (the seed to GameRandom, the
// language to Device, the folders to FileUtils).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct LaunchOptions {
    bool headless = false;
    int frames = -1;              // -1: not given
    std::string screenshot;
    std::string dataDir;
    std::string script;
    std::string language;
    std::optional<uint64_t> seed;
    int width = 540, height = 960;  // pixels
    bool sizeGiven = false;         // --size was on the command line
    bool demo = false;            // every first scene is the engine demo
    bool bot = false;             // the bot plays
    int botGames = 0;             // games the bot plays; 0 for the whole campaign
    std::string botLog;           // where the bot's log goes ("" for nowhere)
    bool help = false;
    std::string error;            // set when the command line is wrong; the message says why

    static LaunchOptions parse(const std::vector<std::string>& args);
    // The usage text printed for --help and after an error.
    static const char* usage();
};

}  // namespace desktop
