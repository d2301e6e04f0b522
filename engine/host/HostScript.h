#pragma once
// The replay language of the hosts' --script option: one command per line, points in design
// units (y up), times in seconds; '#' starts a comment and blank lines are skipped.
//   tap X Y                      press and release at a point (one frame apart)
//   drag X1 Y1 X2 Y2 [SECONDS]   press, move in a straight line over SECONDS (0.3), release
//   down X Y / move X Y / up X Y the three touch phases one at a time
//   wait SECONDS                 let time run
//   frames N                     run N frames
//   key NAME                     press and release: back (or escape), enter, space, tab,
//                                backspace, left, right, up, down, menu, a single letter or digit
//   screenshot FILE              save the last frame drawn as PNG
//   dump FILE                    write what runs to FILE as JSON: scene, overlays, buttons, and
//                                the game's own fields (the player's dump handler)
//   press TITLE                  tap the centre of the button showing TITLE (the rest of the line,
//                                as shown, so French runs use French titles) or of the touchable
//                                node named TITLE, on the top-most modal layer; the run stops
//                                with an error when there is none (see SceneProbe.h)
//   background / foreground      the app leaves or returns to the foreground
// Parsing stops at the first bad line and says which.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"

namespace engine {

struct HostCommand {
    enum class Kind : uint8_t {
        KindTap, KindDrag, KindDown, KindMove, KindUp, KindWait, KindFrames, KindKey, KindScreenshot,
        KindDump, KindPress, KindBackground, KindForeground,
    };
    Kind kind = Kind::KindWait;
    Vec2 from, to;                   // points; `from` for single-point commands
    float seconds = 0.f;             // wait, drag
    int frames = 0;                  // frames
    KeyCode key = KeyCode::KeyNone;  // key
    std::string file;                // screenshot, dump; the title for press
    int line = 0;                    // 1-based source line
};

struct HostScript {
    std::vector<HostCommand> commands;
    std::string error;  // "line N: why" when parsing failed; commands is then empty

    // Parses script text.
    static HostScript parse(const std::string& text);
    // The key a script or option names ("back", "o", "7"), if any.
    static std::optional<KeyCode> keyNamed(const std::string& name);
};

}  // namespace engine
