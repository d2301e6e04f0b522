#pragma once
// The record of what the screen shows, as `dump FILE` writes it and the bot reads it: what every
// screen has (scene, overlays, buttons; engine/host/SceneProbe.h); what a long run watches:
// `input` and `animating` (SceneProbe), on the play screen `touch` (whether its board's touch
// listener is on), the `frame` count and the sizes of the picture and text caches (`textures`,
// `texts`); then the play screen's own fields while it runs (game/PlayScreenDump.h), and on the
// gacha the lever's knob a finger drags (`lever`: its centre, `pullTo` where a full pull ends,
// `live` while it takes a touch, `rare` for the rare machine), while it shows the won item's
// text (`revealed`), and `playing` while a play is drawn and not yet reported. One JSON object
// on one line, ending in a newline. Main thread only.

#include <string>

namespace desktop {

std::string screenDumpJson();

}  // namespace desktop
