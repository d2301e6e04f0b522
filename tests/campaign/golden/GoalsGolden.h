#pragma once
// The goals overlay as a player sees it, drawn by the software renderer at the desktop window's
// 540 × 960 pixels over a few tiles (see tests/ui/AlertGolden.h) and compared with a committed
// picture, in the language the test program chose (one language per program: the lookup is
// process-wide). QUONTA_UPDATE_GOLDEN=1 rewrites the pictures (then look at them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "campaign/MissionLayer.h"
#include "tests/ui/AlertGolden.h"

namespace goals_golden {

// Level 7 with its four-block goal done and the streak of ten at four: a goal struck through,
// one with its share, the header's percentage and the track's marker past the start.
inline GameLevel levelUnderWay(int streak = 4) {
    GameLevel level(7);
    level.missions[1].progress = level.missions[1].target;
    level.completedMissions.push_back(level.missions[1].identifier);
    level.missions[2].progress = streak;
    return level;
}

inline bool renderGoals(const std::string& path, const GameLevel& level) {
    return ui_test::renderOverScreen(path, [&level](engine::Scene* scene) {
        MissionLayer* goals = MissionLayer::create();
        goals->setGameLevel(level);
        scene->addChild(goals, 1000);
        goals->showWithAnimation(true);
    });
}

inline std::string goldenPath(const std::string& name) {
    return std::string(QUONTA_SOURCE_DIR) + "/tests/campaign/golden/" + name + ".png";
}

// Renders the overlay, compares it with its golden picture and checks that the comparison would
// notice another streak share.
inline void expectGoalsMatchGolden(const std::string& name) {
    const std::string shot = ui_test::shotPath(name);
    ASSERT_TRUE(renderGoals(shot, levelUnderWay())) << "no offscreen picture: " << engine::backend::lastError();
    const std::string golden = goldenPath(name);
    const char* update = std::getenv("QUONTA_UPDATE_GOLDEN");
    if (update && *update == '1') {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture rewritten: " << golden << " (look at it)";
    }
    ASSERT_TRUE(std::filesystem::exists(golden))
        << "no golden picture yet: look at " << shot << " and run with QUONTA_UPDATE_GOLDEN=1";
    EXPECT_LT(ui_test::differingShare(shot, golden), 0.002) << "compare " << shot << " with " << golden;
    const std::string other = ui_test::shotPath(name + "-other-streak");
    ASSERT_TRUE(renderGoals(other, levelUnderWay(7)));
    EXPECT_GT(ui_test::differingShare(other, golden), 0.0002) << "the comparison must notice 70% for 40%";
}

}  // namespace goals_golden
