#pragma once
// The application the desktop program starts until the game's own lands: it sets the view up as
// the game will (320 × 480 design points, no border, content scale for the screen) and shows
// the engine demo.

#include "engine/platform/Application.h"

namespace demo {

class DemoApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
