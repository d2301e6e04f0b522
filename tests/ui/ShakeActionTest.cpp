/*
 * Runs the shake and the hide-and-rotate actions on nodes in a live scene, one frame at a time.
 * The shake moves its target by random offsets whose range grows with the number of ticks, and
 * puts it back when it ends or is stopped. The range helper is tested by itself, without a scene.
 */
#include "ui/ShakeAction.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/RefPtr.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/HideAndRotate.h"

namespace {

using engine::Vec2;
using ui_test::UiSceneTest;

class ShakeActionRun : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The generator is global to the process, so seeding it here makes the frames independent
        // of the tests that ran before.
        srand48(7);  // the game never seeds; the test does, so its frames repeat
        tile = engine::Node::create();
        tile->setPosition(100, 50);
        scene->addChild(tile);
    }
    engine::Node* tile = nullptr;
};

TEST_F(ShakeActionRun, TremblesWithinAGrowingRangeAndEndsWhereItStarted) {
    tile->runAction(ShakeAction::create(0.5f, 0.5f, 2.f));
    bool moved = false;
    // Half a second is 30 frames, so 29 keep the action running. The bound is strength times
    // frame: at frame 10 up to 5 points in x and 20 in y. The 1e-3 absorbs float rounding.
    for (int frame = 1; frame <= 29; ++frame) {
        step();
        Vec2 p = tile->getPosition();
        EXPECT_LE(std::fabs(p.x - 100.f), 0.5f * float(frame) + 1e-3f) << "frame " << frame;
        EXPECT_LE(std::fabs(p.y - 50.f), 2.f * float(frame) + 1e-3f) << "frame " << frame;
        moved = moved || !(p == Vec2(100, 50));
    }
    EXPECT_TRUE(moved);
    step(2);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tile->getPosition(), Vec2(100, 50));
}

TEST_F(ShakeActionRun, StoppedAfterOneStepLeavesTheTargetExactlyAtItsStart) {
    engine::Action* shake = tile->runAction(ShakeAction::create(2.f, 0.02f));
    step();
    tile->stopAction(shake);
    // One tick at strength 0.02 shifts the tile by at most 0.02 points, so a loose comparison
    // would pass even if stopping restored nothing.
    EXPECT_EQ(tile->getPosition(), Vec2(100, 50));
}

TEST_F(ShakeActionRun, UsesOneStrengthForBothAxesAndClonesFresh) {
    auto* shake = ShakeAction::create(1.f, 3.f);
    tile->runAction(shake);
    step(4);
    EXPECT_EQ(shake->getTicks(), 4);
    Vec2 p = tile->getPosition();
    // Four ticks at strength 3 allow 12 points, on both axes because one strength was given.
    EXPECT_LE(std::fabs(p.x - 100.f), 12.f);
    EXPECT_LE(std::fabs(p.y - 50.f), 12.f);
    engine::RefPtr<engine::Action> copy(shake->clone());
    auto* fresh = dynamic_cast<ShakeAction*>(copy.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getTicks(), 0);
    EXPECT_FLOAT_EQ(fresh->getDuration(), 1.f);
    EXPECT_EQ(shake->reverse(), nullptr);
}

TEST(FgRangeRand, StaysInsideItsHalfOpenRange) {
    srand48(11);
    for (int i = 0; i < 1000; ++i) {
        float v = fgRangeRand(-2.5f, 4.f);
        EXPECT_GE(v, -2.5f);
        EXPECT_LT(v, 4.f);
    }
    // Equal bounds leave an empty half-open range; the bound itself comes back.
    EXPECT_EQ(fgRangeRand(3.f, 3.f), 3.f);
}

using HideAndRotateRun = UiSceneTest;

TEST_F(HideAndRotateRun, HidesItsTargetTurnedEdgeOnAtOnce) {
    engine::Node* title = engine::Node::create();
    scene->addChild(title);
    title->runAction(HideAndRotate::create());
    step();
    EXPECT_FALSE(title->isVisible());
    EXPECT_FLOAT_EQ(title->getRotationX(), -90.f);
    HideAndRotate* action = HideAndRotate::create();
    // Both results are held by reference pointers for as long as the casts below look at them.
    engine::RefPtr<engine::Action> copy(action->clone()), back(action->reverse());
    EXPECT_NE(dynamic_cast<HideAndRotate*>(copy.get()), nullptr);
    EXPECT_NE(dynamic_cast<HideAndRotate*>(back.get()), nullptr);
}

}  // namespace
