#pragma once
// The engine demo: a board of tiles that drop in with an elastic ease behind a clipping mask,
// a particle effect, outlined and wrapped labels, and a transition to the next page on a tap
// (or after a few seconds): horizontal flip, slide-in, fade and cross-fade in turn. WIDGETS opens
// the widget demo (its DONE comes back here); ALERT shows the game's two-button alert in the
// player's language.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace demo {

class DemoScene {
public:
    // A scene showing demo page `page` (0..3).
    static engine::Scene* createScene(int page);
};

}  // namespace demo
