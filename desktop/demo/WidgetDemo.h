#pragma once
// The widget demo: three swipeable pages with their page dots. Buttons that move a loading bar
// and toggle each other; a long list in a table view whose rows are nine-slice pictures; and rich
// text in a bouncing scroll view. `onDone` (may be empty) runs when its DONE button is tapped.

#include <functional>

#include "engine/scene/Scene.h"

namespace demo {

class WidgetDemo {
public:
    static engine::Scene* createScene(std::function<void()> onDone = {});
};

}  // namespace demo
