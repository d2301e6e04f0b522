#include "engine/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"

namespace engine {
namespace {

TEST(DesktopHost, TheDefaultWindowShrinksToTheUsableAreaKeepingItsShape) {
    struct Case { int usableWidth, usableHeight, width, height; };
    const Case cases[] = {
        {1280, 1024, 540, 960},  // fits with room for the window's frame: unchanged
        {1920, 1080, 540, 960},
        {1366, 728, 373, 664},   // a 768-pixel laptop less its panel: 664 + 64 of frame fit in 728
        {1024, 600, 301, 536},
        {300, 200, 120, 136},    // never narrower than a usable minimum
    };
    for (const Case& c : cases) {
        int width = 540, height = 960;
        DesktopHost::fitToUsableArea(c.usableWidth, c.usableHeight, &width, &height);
        EXPECT_EQ(width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(DesktopHost, ItsWindowShowsTheWholeDesignAreaAndGivesTheChoiceBackWhenItCloses) {
    Director& director = Director::getInstance();
    director.reset();
    {
        DesktopHostConfig config;
        config.width = 300;
        config.height = 300;
        config.fitToDisplay = false;
        DesktopHost host(config);
        ASSERT_TRUE(host.open()) << host.error();  // CTest runs it on SDL's dummy display
        director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        EXPECT_EQ(director.getResolutionPolicy(), ResolutionPolicy::ShowAll);
        EXPECT_EQ(director.getVisibleSize(), Size(320, 480));
    }
    EXPECT_EQ(director.getResolutionPolicy(), ResolutionPolicy::NoBorder);
    director.reset();
}

}  // namespace
}  // namespace engine
