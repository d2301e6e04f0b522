/*
 * Plays through a closing scene: a label among particle effects, four farewell texts brought up by
 * one touch each, and a fifth touch that leaves. start() hands the scene to the director and steps
 * once, so the layer it returns has already been entered. The way out is tested for three sources:
 * a factory passed at creation, a registered title route and, with neither, the game itself.
 * makeTitle() serves the first two and counts how often it is asked.
 */
#include "game/GameEndScene.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "game/HelloWorld.h"
#include "tests/game/overlays/OverlayTest.h"
#include "tests/support/ScopedSceneRoutes.h"

namespace {

using bridge::test::RecordingHost;
using engine::Vec2;
using overlay_test::OverlayTest;

// Indexed by the number of touches made before the current one, so entry 0 answers the first
// touch. Comparisons are exact, line breaks and leading space included.
constexpr const char* kFarewells[] = {
    "NO MORE\nLEVELS TO\nCOMPLETE, BUT YOU\n CAN KEEP\nON PLAYING.",
    "HOPE YOU\nENJOYED IT!",
    "DON'T FORGET\nTO TELL\nYOUR FRIENDS!",
    "THANK YOU\nFOR PLAYING",
};

class ClosingScene : public OverlayTest {
protected:
    // Belongs to the fixture, so it is destroyed with each test along with the routes set through
    // it.
    quonta::test::ScopedSceneRoutes routes;

    // Starts the closing scene; the fifth touch leads to a scene this test counts.
    GameEndScene* start(bool withDestination = true) {
        // Stays default-constructed when no destination is wanted, which makes the scene look for
        // a way out elsewhere.
        GameEndScene::SceneFactory next;
        if (withDestination) next = [this] { return makeTitle(); };
        engine::Scene* closing = GameEndScene::createScene(next);
        engine::Director::getInstance().replaceScene(closing);
        step();
        return GameEndScene::fromScene(closing);
    }
    // A second call would overwrite title, so the counter is what reveals a scene made twice.
    engine::Scene* makeTitle() {
        ++titlesMade;
        title = engine::Scene::create();
        return title;
    }
    int titlesMade = 0;
    engine::Scene* title = nullptr;  // borrowed: the director holds it
};

TEST_F(ClosingScene, ShowsTheEndInTheMiddleOfFourteenEffectsOnWhite) {
    GameEndScene* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(layer->getOpacity(), 255);
    int effects = 0;
    for (engine::Node* child : layer->getChildren()) {
        // The label is a child of the same layer, so the cast picks out the effects.
        if (auto* effect = dynamic_cast<engine::ParticleSystem*>(child)) {
            ++effects;
            EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
            EXPECT_EQ(effect->getPosition(), Vec2(160, 240));
        }
    }
    EXPECT_EQ(effects, 14) << "every effect file loads";
    engine::Label* label = layer->getLabel();
    EXPECT_EQ(label->getString(), "THE END");
    EXPECT_EQ(label->getPosition(), Vec2(160, 240));
    // With the anchor at its middle, the label is centred on the very point where the effects sit.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(label->getFontSize(), 17.f);
    EXPECT_EQ(label->getTextColor(), engine::Color4B(133, 199, 221, 255));
    EXPECT_EQ(label->getFontFile(), "fonts/Biryani-Heavy.ttf");
}

TEST_F(ClosingScene, TellsTheHostItsColourAndHidesTheShareViewOnceEntered) {
    start();
    // Comparing whole lists fixes the order as well: the colour goes first, then the view is
    // hidden, and nothing else is sent.
    EXPECT_EQ(host->calls(), (std::vector{RecordingHost::backgroundColor(255, 255, 255, 255),
                                          RecordingHost::hideRateAndShare()}));
}

TEST_F(ClosingScene, TextsForTheFirstFourTouchesAndNoneAfter) {
    for (int count = 0; count < 4; ++count) EXPECT_EQ(GameEndScene::textForTouchCount(count), kFarewells[count]);
    // Values on both sides of the valid range 0 to 3 give an empty string instead of reading
    // outside the list.
    for (int count : {-1, 4, 5, 100}) EXPECT_EQ(GameEndScene::textForTouchCount(count), "") << count;
}

TEST_F(ClosingScene, EachOfTheFirstFourTouchesFadesToTheNextTextAndTheFifthFlipsToTheTitle) {
    GameEndScene* layer = start();
    engine::Label* label = layer->getLabel();
    for (int count = 0; count < 4; ++count) {
        SCOPED_TRACE(count);
        tap(Vec2(40, 400));
        EXPECT_EQ(layer->getTouchCount(), count + 1);
        // The text must change while it cannot be seen: at 0.25 s the old one is nearly gone, at
        // 0.45 s the new one is in place, and by 0.95 s it is fully opaque.
        advance(0.25f);
        EXPECT_LT(label->getOpacity(), 60) << "fading out";
        EXPECT_NE(label->getString(), kFarewells[count]);
        advance(0.2f);
        EXPECT_EQ(label->getString(), kFarewells[count]);
        EXPECT_FLOAT_EQ(label->getFontSize(), 12.f);
        advance(0.5f);
        EXPECT_EQ(label->getOpacity(), 255) << "faded in again";
    }
    EXPECT_EQ(titlesMade, 0);

    tap(Vec2(40, 400));
    EXPECT_EQ(titlesMade, 1);
    // While the flip runs, the transition itself is the running scene; the title takes over only
    // when it ends.
    EXPECT_NE(dynamic_cast<engine::TransitionFlipX*>(engine::Director::getInstance().getRunningScene()), nullptr);
    // A further touch during the flip must not ask for a second title.
    tap(Vec2(40, 400));
    advance(1.1f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), title);
    EXPECT_EQ(titlesMade, 1) << "the title screen is made once";
}

// Putting a finger down is not enough to count; a touch that is cancelled leaves the count at
// zero.
TEST_F(ClosingScene, ACancelledTouchIsNotCounted) {
    GameEndScene* layer = start();
    touch(engine::TouchPhase::TouchBegan, Vec2(40, 400));
    step();
    touch(engine::TouchPhase::TouchCancelled, Vec2(40, 400));
    step();
    EXPECT_EQ(layer->getTouchCount(), 0);
}

TEST_F(ClosingScene, GoesToTheRegisteredTitleScreen) {
    start(false);
    // Registered after the scene was started, so the route has to be looked up on leaving, not on
    // creation.
    routes.routes.set(SceneRoute::SceneRouteTitle, [this] { return makeTitle(); });
    // These taps do not wait for the fades, so the count must not depend on a text having finished
    // its change.
    for (int i = 0; i < 5; ++i) tap(Vec2(40, 400));
    advance(1.1f);
    EXPECT_EQ(titlesMade, 1);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), title);
}

TEST_F(ClosingScene, WithoutATitleScreenThePlayerGoesOnPlaying) {
    start(false);
    for (int i = 0; i < 4; ++i) tap(Vec2(40, 400));
    {
        // Capturing starts after four touches, which ties the message to the fifth one.
        engine::LogCapture log;
        tap(Vec2(40, 400));
        EXPECT_TRUE(log.contains("no title screen")) << "says why";
    }
    advance(1.1f);
    EXPECT_NE(HelloWorld::fromScene(engine::Director::getInstance().getRunningScene()), nullptr);
}

}  // namespace
