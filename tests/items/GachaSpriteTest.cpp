/*
 * Puts one gacha machine in a bare scene and checks its lever, balls and callbacks frame by frame.
 * A drag that starts near the knob bends the lever; on release a short pull springs back, while a
 * full one tells the owner, asks it for an item, shakes the box and later drops a ball. The
 * recording owner keeps the order of these calls and supplies the prize, so it must be set as
 * delegate, and the prize chosen, before the pull. Touches are taken only after addEvents.
 */
#include "items/GachaSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "items/GachaSpriteCallback.h"
#include "rules/RandomSource.h"
#include "tests/game/overlays/OverlayTest.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Records what the machine says, in order, and hands out a fixed item.
class RecordingMachineOwner : public GachaSpriteCallback {
public:
    void didPullMax(GachaSprite*) override { calls.push_back("didPullMax"); }
    void didPopOutBall(GachaSprite*) override { calls.push_back("didPopOutBall"); }
    // Hands out a copy of prize, so a test chooses the ball's colour by filling prize in before it
    // pulls.
    GameItem itemToPop(GachaSprite*) override {
        calls.push_back("itemToPop");
        return prize;
    }

    std::vector<std::string> calls;
    GameItem prize;
};

// Only the stars matter to the ball's colour; the other fields keep their defaults and do not form
// a real kind.
GameItem itemWithStars(int stars) {
    GameItem item;
    item.stars = stars;
    return item;
}

class GachaSpriteTest : public overlay_test::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The machine gets the address of random, a fixture member, so the source is still there
        // for as long as a test runs.
        machine = GachaSprite::create(GachaTypeNormal, &random);
        ASSERT_NE(machine, nullptr) << "the gacha pictures are committed in res/";
        machine->setAnchorPoint(Vec2(0.5f, 0.5f));
        machine->setPosition(160.f, 220.f);
        machine->delegate = &owner;
        scene->addChild(machine);
        // Comes last, when the machine has its place, its owner and its scene, so no touch can
        // arrive at a half-prepared machine.
        machine->addEvents();
    }

    // Worked out anew on each call, because the knob moves with the lever and its position is in
    // the machine's own coordinates.
    Vec2 knobInWorld() const { return machine->convertToWorldSpace(machine->getKnob()->getPosition()); }
    // A drag from the knob, `down` points downwards in a few moves, then released.
    void pull(float down, int id = 1) {
        // Starts 5 points above the knob's centre, near enough to count as a grab. The whole pull
        // takes six frames: one after the touch, four for the moves and one after the release.
        const Vec2 start = knobInWorld() + Vec2(0.f, 5.f);
        touch(TouchPhase::TouchBegan, start, id);
        step();
        for (int i = 1; i <= 4; ++i) {
            touch(TouchPhase::TouchMoved, start - Vec2(0.f, down * float(i) / 4.f), id);
            step();
        }
        touch(TouchPhase::TouchEnded, start - Vec2(0.f, down), id);
        step();
    }
    float stickHeight() const { return machine->getStick()->getContentSize().height; }
    // The 10 extra points outweigh the 5 by which pull starts above the knob, so the drag surely
    // reaches the end of the travel.
    float fullPull() const { return GachaSprite::kMaxPullInSticks * stickHeight() + 10.f; }
    // Counts the balls with at least one running action; each comparison adds 0 or 1. Every listed
    // tag must still have its child, as the lookup is not checked.
    int ballsMoving() const {
        int n = 0;
        for (int tag : machine->getBallTags()) n += machine->getChildByTag(tag)->getNumberOfRunningActions() > 0;
        return n;
    }

    SeededRandomSource random{7};
    GachaSprite* machine = nullptr;  // borrowed: the scene holds it
    RecordingMachineOwner owner;
};

TEST_F(GachaSpriteTest, IsTheSizeOfItsBoxWithTwelveBallsBehindTheGlassAndTheLeverOnTheRight) {
    const engine::Size box = machine->getBox()->getContentSize();
    EXPECT_EQ(machine->getContentSize(), box);
    ASSERT_EQ(machine->getBallTags().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(machine->getBallTags()[size_t(i)], 200 + i);
        engine::Node* ball = machine->getChildByTag(200 + i);
        ASSERT_NE(ball, nullptr);
        EXPECT_LT(ball->getLocalZOrder(), machine->getBox()->getLocalZOrder());
        // Ball positions are in the machine's coordinates, which start at the box's corner, so the
        // box's size alone gives the rectangle to test against.
        EXPECT_TRUE(engine::Rect(Vec2(), box).containsPoint(ball->getPosition())) << "ball " << i;
    }
    engine::Sprite* stick = machine->getStick();
    EXPECT_FLOAT_EQ(stick->getPosition().x, box.width - stick->getContentSize().width * 0.5f - 6.f);
    EXPECT_FLOAT_EQ(stick->getPosition().y, box.height * 0.5f - 50.f);
    EXPECT_FLOAT_EQ(machine->getKnobY0(), stick->getPosition().y + 0.9f * stick->getContentSize().height);
    // The 5 point offset holds only at rest: during a drag, and after springing back, the small
    // stick sits exactly on the knob.
    EXPECT_EQ(machine->getSmallStick()->getPosition(), machine->getKnob()->getPosition() + Vec2(0.f, 5.f));
    EXPECT_EQ(machine->getKnob()->getLocalZOrder(), 1002);
}

TEST(GachaBall, ColourTellsTheStarsAndIsNeverRed) {
    const struct {
        int stars;
        GachaBallColor colour;
    } cases[] = {{1, GachaBallGreen}, {2, GachaBallBlue}, {3, GachaBallBlue}, {4, GachaBallYellow}, {5, GachaBallYellow}};
    // One star gives green, two or three give blue, and four or five yellow; red never comes from
    // a star count.
    for (const auto& c : cases) EXPECT_EQ(GachaSprite::ballColorForStars(c.stars), c.colour) << c.stars << " stars";
}

TEST_F(GachaSpriteTest, TouchOnTheBoxFarFromTheKnobDoesNotMoveTheLever) {
    // 40 points in from the top left corner, across from the lever. The drag below is as long as a
    // full pull, so only its starting point keeps it from being a play.
    const Vec2 onTheGlass = machine->convertToWorldSpace(Vec2(40.f, machine->getContentSize().height - 40.f));
    touch(TouchPhase::TouchBegan, onTheGlass);
    touch(TouchPhase::TouchMoved, onTheGlass - Vec2(0.f, fullPull()));
    touch(TouchPhase::TouchEnded, onTheGlass - Vec2(0.f, fullPull()));
    step();
    EXPECT_FLOAT_EQ(machine->getKnob()->getPosition().y, machine->getKnobY0());
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(ballsMoving(), 0);
}

TEST_F(GachaSpriteTest, DraggingUpwardsKeepsTheKnobButJigglesTheBalls) {
    const Vec2 start = knobInWorld();
    touch(TouchPhase::TouchBegan, start);
    touch(TouchPhase::TouchMoved, start + Vec2(0.f, 30.f));
    step();
    EXPECT_FLOAT_EQ(machine->getKnob()->getPosition().y, machine->getKnobY0());
    EXPECT_FLOAT_EQ(machine->getStickScale(), 1.f);
    // The drag is taken even though the knob cannot go above its rest height, so all twelve balls
    // react to it.
    EXPECT_EQ(ballsMoving(), 12);
    touch(TouchPhase::TouchEnded, start + Vec2(0.f, 30.f));
    step();
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GachaSpriteTest, LeverBendsWithTheKnobAndFlipsOverPastItsLength) {
    const Vec2 start = knobInWorld();
    const float L = machine->getLeverLength();
    touch(TouchPhase::TouchBegan, start);
    touch(TouchPhase::TouchMoved, start - Vec2(0.f, L * 0.5f));
    step();
    EXPECT_NEAR(machine->getKnob()->getPosition().y, machine->getKnobY0() - L * 0.5f, 1e-3);
    // The stick's scale is 1 minus the drag divided by the lever's length, so half of L gives 0.5.
    EXPECT_NEAR(machine->getStick()->getScaleY(), 0.5f, 1e-4);
    EXPECT_EQ(machine->getSmallStick()->getPosition(), machine->getKnob()->getPosition());
    EXPECT_EQ(machine->getStick()->getLocalZOrder(), GachaSprite::kStickZOrder);

    // By the same rule 1.2 L gives a scale of about -0.2. The negative sign turns the stick upside
    // down, and it has to be drawn in front from then on.
    touch(TouchPhase::TouchMoved, start - Vec2(0.f, L * 1.2f));
    step();
    EXPECT_LT(machine->getStick()->getScaleY(), 0.f);
    EXPECT_EQ(machine->getStick()->getLocalZOrder(), GachaSprite::kStickInFrontZOrder);

    // Beyond the travel the knob stops at 1.5 stick heights.
    touch(TouchPhase::TouchMoved, start - Vec2(0.f, fullPull() + 50.f));
    step();
    EXPECT_NEAR(machine->getKnob()->getPosition().y, machine->getKnobY0() - 1.5f * stickHeight(), 1e-3);
    EXPECT_TRUE(machine->isPulledMax());
}

TEST_F(GachaSpriteTest, ShortPullSpringsBackAndDoesNothingElse) {
    // 1.4 stick heights is just under the 1.5 at which a pull counts as full.
    pull(1.4f * stickHeight());
    EXPECT_FALSE(machine->isPulledMax());
    advance(GachaSprite::kSpringBackSeconds + 0.05f);
    EXPECT_NEAR(machine->getKnob()->getPosition().y, machine->getKnobY0(), 1e-3);
    EXPECT_NEAR(machine->getSmallStick()->getPosition().y, machine->getKnobY0(), 1e-3);
    EXPECT_FLOAT_EQ(machine->getStick()->getScaleY(), 1.f);
    EXPECT_EQ(machine->getStick()->getLocalZOrder(), GachaSprite::kStickZOrder);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(machine->isTakingTouches());
    EXPECT_FALSE(machine->hasPlayed());
}

TEST_F(GachaSpriteTest, FullPullPlaysOnceShakesAndDropsTheBallOfTheItemsColour) {
    owner.prize = itemWithStars(5);
    pull(fullPull());
    // The owner hears of the pull before it is asked for an item, and both calls come at the
    // release, not when the ball drops.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"didPullMax", "itemToPop"}));
    EXPECT_FALSE(machine->isTakingTouches());
    EXPECT_EQ(machine->item.stars, 5);

    // Frames since the release, at 60 a second: the ball comes out at 3 s (frame 180).
    step(27);
    EXPECT_NE(machine->getRotation(), 0.f) << "the box shakes";
    // A second pull during the play is not taken.
    pull(fullPull(), 2);
    // Uses another touch id, as a second finger would. It adds no call, so the first play keeps
    // its item.
    EXPECT_EQ(owner.calls.size(), 2u);

    // The release step, the 27 frames and the six of the second pull make 34, so this stops at
    // frame 177, three short of the drop. The six frames after it reach 183.
    step(177 - 34);
    EXPECT_EQ(machine->getPoppedBall(), nullptr) << "the ball waits 2 s after the 1 s shake";
    step(6);
    engine::Sprite* ball = machine->getPoppedBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(owner.calls.back(), "didPopOutBall");
    EXPECT_EQ(ball->getLocalZOrder(), GachaSprite::kPoppedBallZOrder);
    // Another yellow ball supplies the texture to compare with; five stars call for yellow.
    engine::RefPtr<engine::Sprite> yellow(GachaSprite::gachaBall(GachaBallYellow));
    EXPECT_EQ(ball->getTexture(), yellow->getTexture());
    EXPECT_NEAR(machine->getRotation(), 0.f, 1e-3) << "the shake ends where it began";

    advance(6.f);
    EXPECT_EQ(machine->getPoppedBall(), nullptr) << "the ball removes itself";
    EXPECT_EQ(owner.calls.size(), 3u);
    // Adding the events again has no effect on a machine that has played, so a new play needs a
    // new machine.
    machine->addEvents();
    EXPECT_FALSE(machine->isTakingTouches()) << "a machine plays once in its life";
}

TEST_F(GachaSpriteTest, UnaffordablePullAnswersAtOnceWithoutDrawingOrShaking) {
    machine->canPlay = false;
    pull(fullPull());
    // The ball callback comes at once and without itemToPop, so the owner gets its answer although
    // there is no ball.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"didPullMax", "didPopOutBall"}));
    // Four seconds go past the 3 s at which a paid play would drop its ball, and also let the
    // lever spring back for the next pull.
    advance(4.f);
    EXPECT_FLOAT_EQ(machine->getRotation(), 0.f);
    EXPECT_EQ(machine->getPoppedBall(), nullptr);
    EXPECT_TRUE(machine->isTakingTouches());
    pull(fullPull());
    EXPECT_EQ(owner.calls.size(), 4u) << "pulled again, the same answer";
}

TEST_F(GachaSpriteTest, DragTakenAwayLetsTheLeverGoWithoutPlaying) {
    const Vec2 start = knobInWorld();
    touch(TouchPhase::TouchBegan, start);
    // The lever is already fully down here but no call has been made: a play starts at the
    // release, so a cancelled touch must not count as one.
    touch(TouchPhase::TouchMoved, start - Vec2(0.f, fullPull()));
    step();
    engine::Director::getInstance().getEventDispatcher().cancelAllTouches();
    advance(0.5f);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_NEAR(machine->getKnob()->getPosition().y, machine->getKnobY0(), 1e-3);
}

TEST_F(GachaSpriteTest, LeavingTheSceneStopsItsTouches) {
    machine->removeFromParent();
    EXPECT_FALSE(machine->isTakingTouches());
}

}  // namespace
