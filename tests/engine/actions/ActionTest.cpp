/*
 * Runs actions on nodes of a running scene, steps the director frame by frame and compares the
 * node's state with values worked out from the frame count. The fixture starts each test with a
 * fresh scene and node; runAction only registers an action, and nothing moves until frames() runs
 * the main loop. At 60 frames a second, d seconds take d * 60 frames, which the exact frame
 * numbers below rely on. The ease curve test instead drives its actions by hand, without frames.
 * Later tests cover which side keeps a node or action alive when the other is removed or stopped.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/director/DirectorFixture.h"

using namespace engine;
using enginetest::TrackedNode;

namespace {

// The base class resets the director around each test; this one adds a scene that is already
// running, because actions on a node outside a running scene stay paused.
class ActionTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        // The reset has to come before runScene(): done afterwards, it would take the new scene
        // away again.
        DirectorTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Both pointers are borrowed: the director holds the scene and the scene holds the node, so
    // the fixture releases neither.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Records every tween step.
class TweenReceiver : public Node, public ActionTweenDelegate {
public:
    // The caller gets an object owned by the autorelease pool, so it must be added to a parent
    // before the frame ends or it is freed.
    static TweenReceiver* create() {
        auto* r = new TweenReceiver();
        r->autorelease();
        return r;
    }
    // Each step appends to both vectors, so entry i of one belongs to entry i of the other and the
    // size is the number of steps.
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

}  // namespace

// [SECTION] Timing

TEST_F(ActionTest, AFadeOfThreeTenthsReachesItsEndOnTheEighteenthFrame) {
    // 0.3 s is 18 frames. After 17 of them 1/18 of 255, about 14, is left, so the action still
    // counts as running; the 18th frame must both reach 0 and remove the action.
    node->setOpacity(255);
    node->runAction(FadeOut::create(0.3f));
    frames(17);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirValues) {
    // The make functions build an action only when its case runs, so none waits unowned in the
    // autorelease pool while the frames of an earlier case drain it.
    struct Case {
        const char* what;
        FiniteTimeAction* (*make)();
        void (*check)(Node*);
    } cases[] = {
        {"move to", [] { return (FiniteTimeAction*)MoveTo::create(0.5f, Vec2(30, -7)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, -7)); }},
        {"move by", [] { return (FiniteTimeAction*)MoveBy::create(0.5f, Vec2(3, 4)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(13, 14)); }},
        {"scale to", [] { return (FiniteTimeAction*)ScaleTo::create(0.1f, 1.2f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.2f); EXPECT_EQ(n->getScaleY(), 1.2f); }},
        {"scale by", [] { return (FiniteTimeAction*)ScaleBy::create(0.1f, 2.f, 3.f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 4.f); EXPECT_EQ(n->getScaleY(), 6.f); }},
        {"rotate to", [] { return (FiniteTimeAction*)RotateTo::create(0.3f, 90.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 90.f); }},
        {"rotate by", [] { return (FiniteTimeAction*)RotateBy::create(0.3f, -70.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -25.f); }},
        {"rotate about x by", [] { return (FiniteTimeAction*)RotateBy::createAboutX(0.5f, 90.f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotationX(), 0.f); }},
        {"fade to", [] { return (FiniteTimeAction*)FadeTo::create(0.3f, 200); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        {"tint to", [] { return (FiniteTimeAction*)TintTo::create(0.2f, Color3B{253, 204, 86}); },
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{253, 204, 86})); }},
        {"tint by clamps", [] { return (FiniteTimeAction*)TintBy::create(0.2f, -300, 0, 10); },
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{0, 100, 110})); }},
        {"elastic ease keeps the end", [] { return (FiniteTimeAction*)EaseElasticOut::create(ScaleTo::create(0.3f, 1.f), 0.6f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.f); }},
        {"bounce ease keeps the end", [] { return (FiniteTimeAction*)EaseBounceOut::create(MoveTo::create(1.f, Vec2(20, 10))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(20, 10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from this pose, which the relative actions add to or multiply:
        // position 10,10 moved by 3,4 gives 13,14; scale 2 times 2 and 3 gives 4 and 6; 45 degrees
        // less 70 gives -25. For the tint, 100 - 300 stops at 0 while 100 + 10 gives 110. Without
        // the reset, results would depend on the order of the cases.
        node->setPosition(10, 10);
        node->setScaleX(2.f);
        node->setScaleY(2.f);
        node->setRotation(45.f);
        node->setRotationX(-90.f);
        node->setOpacity(0);
        node->setColor(Color3B{100, 100, 100});
        node->runAction(c.make());
        // The longest case lasts 1 s, 60 frames; one more leaves room for rounding in the summed
        // frame times.
        frames(61);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(node);
    }
}

TEST_F(ActionTest, ElasticEaseOvershootsOnTheWay) {
    node->setScale(0.f);
    node->runAction(EaseElasticOut::create(ScaleTo::create(1.f, 1.f), 0.3f));
    // The peak has to be tracked on every frame, since the scale is back at exactly 1 by the time
    // the action ends.
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        most = std::max(most, node->getScale());
    }
    EXPECT_GT(most, 1.1f);
    EXPECT_EQ(node->getScale(), 1.f);
}

// Every ease is one curve of one template: each must follow its own curve, clone as itself and
// reverse as its mirror over the reversed action.
TEST_F(ActionTest, EveryEaseFollowsItsCurveClonesAsItselfAndReversesAsItsMirror) {
    using Make = ActionInterval* (*)(ActionInterval*);
    using Curve = float (*)(float);
    // A null-free table of plain functions: make wraps the given action in an ease, curve is the
    // expected progress, and mirror the expected progress of the reversed ease.
    struct Case {
        const char* name;
        Make make;
        Curve curve, mirror;
    };
    // An in curve is paired with the out curve of the same rate or period, and each in-out curve
    // with itself. The expected values come from the easing functions directly, so this checks how
    // the actions use them, not the shape of the curves.
    const Case cases[] = {
        {"in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.f); },
         [](float t) { return easing::easeIn(t, 2.f); }, [](float t) { return easing::easeOut(t, 2.f); }},
        {"out", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 3.f); },
         [](float t) { return easing::easeOut(t, 3.f); }, [](float t) { return easing::easeIn(t, 3.f); }},
        {"in-out", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.f); },
         [](float t) { return easing::easeInOut(t, 2.f); }, [](float t) { return easing::easeInOut(t, 2.f); }},
        {"sine in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }, easing::sineIn,
         easing::sineOut},
        {"sine out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, easing::sineOut,
         easing::sineIn},
        {"sine in-out", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); },
         easing::sineInOut, easing::sineInOut},
        {"elastic in", [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a, 0.4f); },
         [](float t) { return easing::elasticIn(t, 0.4f); }, [](float t) { return easing::elasticOut(t, 0.4f); }},
        {"elastic out, default period", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); },
         [](float t) { return easing::elasticOut(t, 0.3f); }, [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"elastic in-out", [](ActionInterval* a) -> ActionInterval* { return EaseElasticInOut::create(a, 0.5f); },
         [](float t) { return easing::elasticInOut(t, 0.5f); }, [](float t) { return easing::elasticInOut(t, 0.5f); }},
        {"bounce in", [](ActionInterval* a) -> ActionInterval* { return EaseBounceIn::create(a); }, easing::bounceIn,
         easing::bounceOut},
        {"bounce out", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); },
         easing::bounceOut, easing::bounceIn},
        {"bounce in-out", [](ActionInterval* a) -> ActionInterval* { return EaseBounceInOut::create(a); },
         easing::bounceInOut, easing::bounceInOut},
        {"back in", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, easing::backIn,
         easing::backOut},
        {"back out", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, easing::backOut,
         easing::backIn},
        {"back in-out", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); },
         easing::backInOut, easing::backInOut},
    };
    // Where `action` puts the node `t` of the way through, from x = 0.
    auto xAt = [this](Action* action, float t) {
        // MoveBy is relative to where the node stands when it starts, so the position must be
        // zeroed before startWithTarget. stop() then lets go of the node, so that the next action
        // can take it.
        node->setPosition(0, 0);
        auto* interval = static_cast<ActionInterval*>(action);
        interval->startWithTarget(node);
        interval->update(t);
        interval->stop();
        return node->getPosition().x;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moving by 100 makes x read as a percentage of the curve: a curve value of 0.4 puts the
        // node at 40. The reversed action moves by -100, so a mirror value of 0.7 puts it at -70.
        ActionInterval* ease = c.make(MoveBy::create(1.f, Vec2(100, 0)));
        ASSERT_NE(ease, nullptr);
        Action* copy = ease->clone();
        Action* back = ease->reverse();
        ASSERT_NE(back, nullptr);
        // The dynamic types are compared because a clone of the wrong ease class could still pass
        // as an ActionInterval.
        EXPECT_EQ(typeid(*copy), typeid(*ease));
        // One sample lies on each side of the middle, so both halves of the in-out curves are
        // exercised.
        for (float t : {0.25f, 0.6f}) {
            EXPECT_NEAR(xAt(ease, t), 100.f * c.curve(t), 1e-3f) << t;
            EXPECT_NEAR(xAt(copy, t), 100.f * c.curve(t), 1e-3f) << t;
            EXPECT_NEAR(xAt(back, t), -100.f * c.mirror(t), 1e-3f) << t;
        }
    }
}

TEST_F(ActionTest, SequenceRunsItsStepsInTurnAndCallsAtTheirMoment) {
    // The callbacks store the number of the frame they ran in. The scaling takes 6 frames and the
    // delay 30 more, so the calls must fall on frames 6 and 36, each in the same frame in which
    // the step before it ends.
    std::vector<int> calledAt;
    int frame = 0;
    node->runAction(Sequence::create({
        ScaleTo::create(0.1f, 2.f),
        CallFunc::create([&] { calledAt.push_back(frame); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { calledAt.push_back(frame); }),
    }));
    // The loop counts with the captured variable itself, so that a callback sees the current frame
    // number, starting at 1.
    for (frame = 1; frame <= 40; ++frame) frames(1);
    EXPECT_EQ(calledAt, (std::vector<int>{6, 36}));
    EXPECT_EQ(node->getScale(), 2.f);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    // The move lasts 0.9 s and the inner sequence 0.5 + 1 = 1.5 s, so the spawn takes 1.5 s.
    auto* spawn = Spawn::create({MoveBy::create(0.9f, Vec2(0, 10)),
                                 Sequence::create({DelayTime::create(0.5f), FadeOut::create(1.f)})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.5f);
    node->setPosition(0, 0);
    node->runAction(spawn);
    // 54 frames are 0.9 s: the move has ended, while the fade, started at 0.5 s, is only 0.4 of
    // the way. The 36 frames below complete the 90 frames of the longer branch.
    frames(54);
    EXPECT_EQ(node->getPosition(), Vec2(0, 10)) << "the move ended at 0.9 s";
    EXPECT_GT(node->getOpacity(), 0);
    frames(36);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    // The machine's shake: -3, +3, +3, -3 degrees, 0.1 s each, five times: back to 0 after 2 s.
    node->setRotation(0.f);
    // The call at the end of the sequence counts finished rounds. A round is 4 * 0.1 s, 24 frames,
    // so the fifth ends on frame 120: after 119 frames only four are done.
    int steps = 0;
    node->runAction(Repeat::create(Sequence::create({RotateBy::create(0.1f, -3.f), RotateBy::create(0.1f, 3.f),
                                                     RotateBy::create(0.1f, 3.f), RotateBy::create(0.1f, -3.f),
                                                     CallFunc::create([&] { ++steps; })}),
                                   5));
    frames(119);
    EXPECT_EQ(steps, 4);
    frames(1);
    EXPECT_EQ(steps, 5);
    // The degrees are summed over many small steps, so the return to 0 is checked with a
    // tolerance.
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriodUntilStopped) {
    // A blink: fade out 0.1 s, fade in 0.1 s, pause 0.1 s.
    int cycles = 0;
    // runAction returns the action, which is kept here as the handle for stopAction. A round is 18
    // frames, so 180 frames hold exactly ten; any time lost between rounds would push the tenth
    // call out of that span.
    Action* blink = node->runAction(RepeatForever::create(Sequence::create(
        {FadeOut::create(0.1f), FadeIn::create(0.1f), DelayTime::create(0.1f), CallFunc::create([&] { ++cycles; })})));
    frames(180);  // 3 s
    EXPECT_EQ(cycles, 10);
    node->stopAction(blink);
    frames(60);
    EXPECT_EQ(cycles, 10);
}

TEST_F(ActionTest, MovesRunningTogetherAddUp) {
    node->setPosition(0, 0);
    // Each move must add only its own step to the current position. If it wrote start plus
    // progress instead, the later one would wipe out the other and one axis would stay at 0.
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 10)));
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 10.f, 1e-4f);
    EXPECT_NEAR(node->getPosition().y, 10.f, 1e-4f);
}

TEST_F(ActionTest, PropertyTweenHandsEachValueAndTheKeyToItsTarget) {
    auto* layer = TweenReceiver::create();
    scene->addChild(layer);
    // The tween does not touch the node's opacity: it passes the value and the key to
    // updateTweenAction. It steps once a frame from 0 to 200, so the first of 18 values is 200 /
    // 18, about 11.1, and there is no call with the start value 0.
    layer->runAction(ActionTween::create(0.3f, "opacity", 0.f, 200.f));
    frames(18);
    ASSERT_EQ(layer->values.size(), 18u);
    EXPECT_NEAR(layer->values.front(), 200.f / 18.f, 0.01f);
    EXPECT_EQ(layer->values.back(), 200.f);
    EXPECT_EQ(layer->keys.back(), "opacity");
    EXPECT_TRUE(std::is_sorted(layer->values.begin(), layer->values.end()));
}

TEST_F(ActionTest, PropertyTweenOnANodeWithoutTheDelegateLogsAndDoesNothing) {
    // The capture must exist before the frames run, as it collects the lines logged during its
    // lifetime. The plain Node does not implement ActionTweenDelegate, and the action must still
    // end and be removed.
    LogCapture capture;
    node->runAction(ActionTween::create(0.1f, "opacity", 0.f, 200.f));
    frames(10);
    EXPECT_TRUE(capture.contains("opacity"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// [SECTION] Ownership and lifetime

TEST_F(ActionTest, ANodeThatRemovesItselfInItsOwnSequenceLivesUntilTheFrameEnds) {
    // popup is a raw pointer that the callback reads after RemoveSelf, so the flag is tested
    // first: && stops there if the node is already gone.
    bool destroyed = false;
    auto* popup = TrackedNode::create("popup", nullptr, &destroyed);
    scene->addChild(popup);
    frames(1);
    bool aliveAfterRemoval = false;
    popup->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&] { aliveAfterRemoval = !destroyed && !popup->getParent(); })}));
    // Six frames cover the 0.1 s delay. The removal happens in the sixth, and the node must be
    // freed by the end of that same frame; the scene is then left with the fixture's node.
    frames(6);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(aliveAfterRemoval) << "removal with cleanup stops the rest of the sequence";
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, ACallThatStopsAllActionsOfItsTargetEndsTheSequenceSafely) {
    int after = 0;
    // The first step stops the very sequence that is running it, while the director is still
    // stepping the node's actions. The later call and the scaling must not start, and the second,
    // endless action must go too.
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; }), ScaleTo::create(0.1f, 3.f)}));
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05f)})));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScale(), 1.f);
}

TEST_F(ActionTest, ActionsRetainTheirTargetUntilDone) {
    bool destroyed = false;
    auto* loose = TrackedNode::create("loose", nullptr, &destroyed);
    scene->addChild(loose);
    loose->runAction(ScaleTo::create(0.2f, 2.f));
    // The scene gives up its reference here, so from now on the action's hold on its target is all
    // that keeps the node alive.
    loose->removeFromParent(false);  // not cleaned up: the action keeps it, paused
    frames(30);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(loose->getScale(), 1.f) << "a node out of the scene does not animate";
    // Stopping the action drops that last hold, and the frame after it lets the pool finish the
    // release.
    loose->stopAllActions();
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, ActionsOfANodeThatIsNotRunningWaitForItToEnter) {
    Node* later = Node::create();
    // Ten frames are more than the six this move needs, yet it may not advance before the node
    // enters. Once it does, the full 0.1 s still lies ahead: time spent waiting is not counted.
    later->runAction(MoveTo::create(0.1f, Vec2(5, 5)));
    frames(10);
    EXPECT_EQ(later->getPosition(), Vec2(0, 0));
    scene->addChild(later);
    frames(6);
    EXPECT_EQ(later->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    // Two actions run at once, so stopping by tag has to pick the right one: the tagged pulse goes
    // and the untagged fade stays. Tag 41 shows that a lookup without a match gives null.
    Action* pulse = RepeatForever::create(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f)}));
    pulse->setTag(42);
    node->runAction(pulse);
    node->runAction(FadeOut::create(1.f));
    EXPECT_EQ(node->getActionByTag(42), pulse);
    EXPECT_EQ(node->getActionByTag(41), nullptr);
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsStartedDuringAFrameFirstStepOnTheNext) {
    node->setPosition(0, 0);
    // The call runs in the first frame and starts the move inside it. If the move were stepped in
    // that frame too, x would already be 1; it must be 0 now and 60 / 60 = 1 after the second
    // frame.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1.f, Vec2(60, 0))); }));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_NEAR(node->getPosition().x, 1.f, 1e-4f);
}

TEST_F(ActionTest, ClonesAndReversesAreIndependentActions) {
    auto* move = MoveBy::create(0.1f, Vec2(10, 0));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // The clone and the reverse are taken after the original was given to a node. Each must carry
    // its own target and elapsed time, or the three nodes could not finish together at 10, 10 and
    // -10.
    other->runAction(static_cast<Action*>(move->clone()));
    Node* third = Node::create();
    scene->addChild(third);
    third->runAction(static_cast<Action*>(move->reverse()));
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getPosition(), Vec2(10, 0));
    EXPECT_EQ(third->getPosition(), Vec2(-10, 0));
    // One step that cannot be reversed makes the whole sequence return null, so callers of
    // reverse() must check the result.
    EXPECT_EQ(Sequence::create({MoveBy::create(1.f, {}), RemoveSelf::create()})->reverse(), nullptr)
        << "removal has no reverse";
}
