/*
 * Sets up the director for the demo, shows its first page, and stops and restarts the animation
 * around a stay in the background.
 */
#include "desktop/demo/DemoApplication.h"

#include "desktop/demo/DemoScene.h"
#include "engine/director/Director.h"

namespace demo {

using namespace engine;

bool DemoApplication::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    director.setAnimationInterval(1.f / 60);
    director.setDisplayStats(false);
    // The design size comes before createScene(0), because the page reads the visible area while
    // it is being built.
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    // Art is drawn for a 750-pixel-wide screen: 2.34375 pixels per design point.
    director.setContentScaleFactor(750.f / 320.f);
    director.runWithScene(DemoScene::createScene(0));
    return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

}  // namespace demo
