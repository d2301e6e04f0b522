/*
 * Turns the desktop program's arguments into one LaunchOptions value, reading them left to right
 * in a single pass. Small lambdas inside the parser fetch an option's value and record a failure,
 * and the strict number reader above it decides what counts as a number. Nothing is printed or
 * thrown for a bad command line: the reason travels back in the error field, which main tests
 * before it acts on any other field.
 */
#include "desktop/LaunchOptions.h"

#include <charconv>

namespace desktop {

namespace {


// The whole string must be one decimal number that fits T. Empty text, a leading space or plus
// sign, an overflow and trailing characters all give nullopt: "12" gives 12, but "12x" stops at
// the x, short of the end, and is refused. A minus sign is accepted only when T is signed.
template <class T>
std::optional<T> whole(const std::string& s) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

const char* LaunchOptions::usage() {
    return "usage: quonta [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR]\n"
           "              [--script FILE] [--lang CODE] [--seed N] [--size WxH] [--demo]\n"
           "              [--bot] [--bot-games N] [--bot-log FILE]\n"
           "  --headless         run without a window, rendering offscreen\n"
           "  --frames N         stop after N frames (headless default 120, or the script's end)\n"
           "  --screenshot FILE  save the last frame as PNG\n"
           "  --data-dir DIR     keep the saved game in DIR\n"
           "  --script FILE      replay one command a line ('#' comments; points in design units, y up):\n"
           "                       tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | down X Y | move X Y | up X Y\n"
           "                       wait SECONDS | frames N | key NAME | background | foreground\n"
           "                       press TITLE    tap the button showing TITLE (or the node named\n"
           "                                      TITLE, e.g. level-bar) on the top-most layer;\n"
           "                                      exit code 1 when there is none\n"
           "                       screenshot FILE | dump FILE (JSON: scene, overlays, buttons, ...)\n"
           "                     key NAME: back (escape), enter, space, tab, backspace, left, right,\n"
           "                       up, down, menu, a letter or a digit\n"
           "  --lang CODE        the language the game uses (en, fr, ...)\n"
           "  --seed N           seed for reproducible random draws\n"
           "  --size WxH         window or offscreen size in pixels (default 540x960; the window\n"
           "                     shrinks to fit the screen unless a size is given)\n"
           "  --demo             show the engine demo (with its widget and alert demos), not the game\n"
           "  --bot              a bot plays the campaign through the screen's buttons and board,\n"
           "                     to the closing scene (exit 0), or exits 3 when it is stuck\n"
           "  --bot-games N      the bot stops after N games (0: at the campaign's end)\n"
           "  --bot-log FILE     the bot writes what it did there, one JSON object a line\n"
           "In the window: the mouse is one finger (left button), Escape is the back key, O opens\n"
           "the sound and music options; any window size shows the whole game.\n";
}

// A repeated option keeps its last value. Names must match exactly, so "--frames=5" is an unknown
// option.
LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    // Returns a copy of what was parsed so far with the reason set, so the other fields may be
    // half filled.
    auto fail = [&](const std::string& why) {
        o.error = why;
        return o;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on, so the loop doesn't see the value again as an option. The next argument is
        // taken whatever it looks like: "--script --demo" names a script called "--demo".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        // The next argument as a count (a whole number, 0 or more).
        auto count = [&]() -> std::optional<int> {
            // Refusing negatives keeps -1 free to mean that --frames was not given.
            const std::string* v = value();
            auto n = v ? whole<int>(*v) : std::nullopt;
            return n && *n >= 0 ? n : std::nullopt;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later mistake still sets the error, which main
            // reports instead of the help.
            o.help = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-games") {
            const auto n = count();
            if (!n) return fail("--bot-games needs a whole number of games");
            o.botGames = *n;
            o.bot = true;
        } else if (a == "--frames") {
            const auto n = count();
            if (!n) return fail("--frames needs a whole number of frames");
            o.frames = *n;
        } else if (a == "--seed") {
            const std::string* v = value();
            auto n = v ? whole<uint64_t>(*v) : std::nullopt;
            if (!n) return fail("--seed needs a whole number");
            o.seed = *n;
        } else if (a == "--size") {
            const std::string* v = value();
            // "540x960" splits at index 3 into "540" and "960". A missing value or a missing x
            // leaves npos, which skips both conversions and ends in the same error. "540x" gives
            // an empty height and "540x960x2" the height "960x2", both refused.
            size_t x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? whole<int>(v->substr(0, x)) : std::nullopt;
            auto h = x != std::string::npos ? whole<int>(v->substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return fail("--size needs WxH, e.g. 540x960");
            o.width = *w;
            o.height = *h;
            o.sizeGiven = true;
        } else if (a == "--screenshot" || a == "--data-dir" || a == "--script" || a == "--lang" ||
                   a == "--bot-log") {
            const std::string* v = value();
            // An empty string in these fields means the option was not given, so an empty value
            // can't be accepted.
            if (!v || v->empty()) return fail(a + " needs a value");
            if (a == "--screenshot") o.screenshot = *v;
            else if (a == "--data-dir") o.dataDir = *v;
            else if (a == "--script") o.script = *v;
            else if (a == "--bot-log") o.botLog = *v;
            else o.language = *v;
            if (a == "--bot-log") o.bot = true;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop because options come in any order and --bot-games or --bot-log may
    // have turned the bot on.
    if (o.bot && (o.demo || !o.script.empty())) return fail("--bot plays the game itself: no --demo or --script with it");
    return o;
}

}  // namespace desktop
