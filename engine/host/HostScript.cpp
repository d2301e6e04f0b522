/*
 * Turns replay text into a list of checked commands, so that whoever plays it meets no malformed
 * line. parse() cuts the text into lines and words, tries to read the arguments as numbers, and
 * then lets the verb decide which arguments it accepts. The first bad line ends the parse with an
 * error and an empty command list. Words quoted in the unknown-key and unknown-command errors are
 * first made printable.
 */
#include "engine/host/HostScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/base/Plist.h"

namespace engine {

namespace {

// The limit of one million keeps later conversions to int in range, and whole numbers up to it are
// exact in a float.
std::optional<float> number(const std::string& word) {
    auto d = parsePlistNumber(word);
    if (!d || std::fabs(*d) > 1e6) return std::nullopt;
    return float(*d);
}

// The length of the well-formed UTF-8 character at the start of `s` (0 when there is none).
size_t utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // The first byte gives the length: C3 announces two bytes, so C3 A9 yields 2, while a lone A9
    // is a continuation byte and yields 0. C0 and C1 are left out because they could start only
    // overlong forms. `s` must hold at least one byte.
    const size_t n = b(0) < 0x80 ? 1 : b(0) >= 0xC2 && b(0) <= 0xDF ? 2 : b(0) >= 0xE0 && b(0) <= 0xEF ? 3
                   : b(0) >= 0xF0 && b(0) <= 0xF4 ? 4 : 0;
    // A character cut off by the end of the word counts as damaged, and this keeps the loop below
    // inside `s`.
    if (n == 0 || n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
    }
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if ((n == 3 && b(0) == 0xE0 && b(1) < 0xA0) || (n == 3 && b(0) == 0xED && b(1) >= 0xA0) ||
        (n == 4 && b(0) == 0xF0 && b(1) < 0x90) || (n == 4 && b(0) == 0xF4 && b(1) >= 0x90)) {
        return 0;
    }
    return n;
}

// A word of the script as an error message shows it: a NUL would cut the message short and
// damaged bytes would print as nothing readable, so control bytes and bytes that are no UTF-8
// show as \xNN; a very long word is cut.
std::string shown(std::string_view word) {
    // Counts bytes of the word, not of the output: 60 damaged bytes print as 240 characters, and a
    // character that starts at byte 59 is still written whole.
    constexpr size_t kLongest = 60;
    std::string out;
    size_t i = 0;
    while (i < word.size() && i < kLongest) {
        const size_t n = utf8Length(word.substr(i));
        const auto c = static_cast<unsigned char>(word[i]);
        if (n > 1 || (n == 1 && c >= 0x20 && c != 0x7F)) {
            out.append(word.substr(i, n));
            i += n;
        } else {
            // Consumes one byte at a time, so reading picks up again at the next well-formed
            // character. Byte 07 becomes \x07.
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        }
    }
    if (i < word.size()) out += "...";
    return out;
}

}  // namespace

std::optional<KeyCode> HostScript::keyNamed(const std::string& raw) {
    std::string name;
    // The cast matters because tolower() is undefined for negative values, which bytes above 7F
    // are where char is signed.
    for (char c : raw) name += char(std::tolower(static_cast<unsigned char>(c)));
    struct Named { const char* name; KeyCode key; };
    static const Named kNames[] = {
        {"back", KeyCode::KeyBack}, {"escape", KeyCode::KeyBack}, {"enter", KeyCode::KeyEnter},
        {"return", KeyCode::KeyEnter}, {"space", KeyCode::KeySpace}, {"tab", KeyCode::KeyTab},
        {"backspace", KeyCode::KeyBackspace}, {"left", KeyCode::KeyLeft}, {"right", KeyCode::KeyRight},
        {"up", KeyCode::KeyUp}, {"down", KeyCode::KeyDown}, {"menu", KeyCode::KeyMenu},
    };
    for (const Named& n : kNames) {
        if (name == n.name) return n.key;
    }
    // Relies on KeyA to KeyZ, and Key0 to Key9 below, being consecutive in KeyCode: "o" gives KeyA
    // + 14 and "7" gives Key0 + 7.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return KeyCode(uint16_t(KeyCode::KeyA) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return KeyCode(uint16_t(KeyCode::Key0) + (name[0] - '0'));
    return std::nullopt;
}

HostScript HostScript::parse(const std::string& text) {
    HostScript script;
    // Editors that save with a byte-order mark put it before the first command.
    const bool marked = text.rfind("\xEF\xBB\xBF", 0) == 0;
    // Left in place, the mark would stick to the first verb and make it unknown.
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    int lineNumber = 0;
    // Drops the commands read so far, so a script with an error cannot be half played. It reads
    // lineNumber by reference and so reports the current line.
    auto fail = [&](const std::string& why) {
        script.commands.clear();
        script.error = "line " + std::to_string(lineNumber) + ": " + why;
        return script;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // The cut applies wherever '#' stands, so titles and file names cannot contain one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        HostCommand c;
        c.line = lineNumber;
        const std::string& verb = w[0];
        std::vector<float> n;
        bool numeric = true;
        // Runs for every verb, though only those that take numbers look at the outcome; "press
        // Play" merely leaves numeric false.
        for (size_t i = 1; i < w.size(); ++i) {
            if (auto v = number(w[i])) n.push_back(*v);
            else numeric = false;
        }
        // One word that is no number fails the check, whatever the count. For drag, needPoints(4,
        // 1) accepts four or five numbers.
        auto needPoints = [&](size_t count, size_t optional = 0) {
            return numeric && n.size() >= count && n.size() <= count + optional;
        };
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            if (!needPoints(2)) return fail(verb + " needs X Y");
            c.kind = verb == "tap" ? HostCommand::Kind::KindTap
                   : verb == "down" ? HostCommand::Kind::KindDown
                   : verb == "move" ? HostCommand::Kind::KindMove : HostCommand::Kind::KindUp;
            c.from = {n[0], n[1]};
        } else if (verb == "drag") {
            if (!needPoints(4, 1)) return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
            c.kind = HostCommand::Kind::KindDrag;
            c.from = {n[0], n[1]};
            c.to = {n[2], n[3]};
            c.seconds = n.size() == 5 ? n[4] : 0.3f;
            if (c.seconds < 0) return fail("drag time cannot be negative");
        } else if (verb == "wait") {
            if (!needPoints(1) || n[0] < 0) return fail("wait needs SECONDS (0 or more)");
            c.kind = HostCommand::Kind::KindWait;
            c.seconds = n[0];
        } else if (verb == "frames") {
            // "frames 3" passes and "frames 2.5" is refused, so the conversion to int below loses
            // nothing.
            if (!needPoints(1) || n[0] < 0 || n[0] != std::floor(n[0])) return fail("frames needs a whole number N");
            c.kind = HostCommand::Kind::KindFrames;
            c.frames = int(n[0]);
        } else if (verb == "key") {
            if (w.size() != 2) return fail("key needs one NAME");
            auto key = keyNamed(w[1]);
            if (!key) return fail("unknown key '" + shown(w[1]) + "'");
            c.kind = HostCommand::Kind::KindKey;
            c.key = *key;
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("screenshot needs one FILE (no spaces)");
            c.kind = HostCommand::Kind::KindScreenshot;
            c.file = w[1];
        } else if (verb == "dump") {
            if (w.size() != 2) return fail("dump needs one FILE (no spaces)");
            c.kind = HostCommand::Kind::KindDump;
            c.file = w[1];
        } else if (verb == "press") {
            // The title comes from the line, not from the split words, so spaces inside it
            // survive: "press New  Game " keeps both middle spaces and loses the last. The first
            // "press" in the line is the verb, since only white space can precede it.
            const size_t start = line.find_first_not_of(" \t", line.find("press") + 5);
            // The carriage return is trimmed too, or titles from files with CRLF line ends would
            // match no button.
            const size_t end = line.find_last_not_of(" \t\r");
            // The word count also catches a line with nothing but a carriage return after the
            // verb, where `start` is found.
            if (w.size() < 2 || start == std::string::npos) return fail("press needs a TITLE");
            c.kind = HostCommand::Kind::KindPress;
            c.file = line.substr(start, end + 1 - start);
        } else if (verb == "background" || verb == "foreground") {
            if (w.size() != 1) return fail(verb + " takes nothing");
            c.kind = verb == "background" ? HostCommand::Kind::KindBackground : HostCommand::Kind::KindForeground;
        } else {
            return fail("unknown command '" + shown(verb) + "'");
        }
        script.commands.push_back(c);
    }
    return script;
}

}  // namespace engine
