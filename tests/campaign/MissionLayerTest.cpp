/*
 * Shows the goals overlay in a test scene and checks its texts, strike lines, buttons and campaign
 * track. Each test picks a level state, passes it to show(), and then reads the layer's parts or
 * taps them at their world positions. The way to the next level runs from the next-level button to
 * a confirmation made by the factory, and from there to the delegate, which records the call.
 * Positions are compared in world points because the parts have different parents.
 */
#include "campaign/MissionLayer.h"

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "game/EndGameConfirmLayerCallback.h"
#include "tests/game/overlays/OverlayTest.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"
#include "tests/campaign/LevelFixtures.h"

namespace {

using campaign_test::levelWith;


using engine::Vec2;
using overlay_test::OverlayTest;

// Stores the overlay it is told about without owning it, so a test can check both how often and by
// whom it was called.
struct RecordingDelegate : EndGameConfirmLayerCallback {
    void didTapEndGame(EndGameConfirmLayer* overlay) override { overlays.push_back(overlay); }
    std::vector<EndGameConfirmLayer*> overlays;
};


class GoalsOverlay : public OverlayTest {
protected:
    // The level, delegate, score and factory are all set before the layer is added and shown. The
    // 0.3 seconds afterwards give the appearing animation time to run, so taps and measurements do
    // not meet a panel still on its way.
    MissionLayer* show(const GameLevel& level, int score = 0) {
        MissionLayer* layer = MissionLayer::create();
        layer->setGameLevel(level);
        layer->setDelegate(&delegate);
        layer->setCurrentScore(score);
        // Stands in for the game's own confirmation. It passes on the delegate and score it is
        // handed, which lets a test follow the score from show() into the dialog.
        layer->setConfirmationFactory([](EndGameConfirmLayerCallback* d, int s) -> LayerAppearAnimation* {
            EndGameConfirmLayer* confirm = EndGameConfirmLayer::create("");
            confirm->setDelegate(d);
            confirm->setCurrentScore(s);
            return confirm;
        });
        scene->addChild(layer, 1000);
        layer->showWithAnimation(true);
        advance(0.3f);
        return layer;
    }
    static std::string textOf(engine::ui::Text* t) { return t ? t->getString() : "<none>"; }
    // The midpoint of `node`'s picture in world points.
    static Vec2 worldCentre(const engine::Node* node) {
        // Starts from the node's own content size, so the result does not depend on its anchor
        // point or on how deep it is nested.
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    static float worldRight(const engine::Node* node) {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width, 0)).x;
    }

    // A member of the fixture, because the layer is given its address and may call it until the
    // test ends.
    RecordingDelegate delegate;
};

// Two of the four goals are complete, hence 50 percent in the header.
TEST_F(GoalsOverlay, StrikesCompleteGoalsLineByLineAndGivesNoNextLevelWhileAnyIsLeft) {
    // Level 5: 20 four operators (done), 21 three blocks (nothing), 22 use an item (nothing),
    // 23 score 5000 (done).
    MissionLayer* layer = show(levelWith(5, {0, 3}));
    EXPECT_EQ(textOf(layer->getHeader()), "Level 5 (50%)");
    EXPECT_EQ(textOf(dynamic_cast<engine::ui::Text*>(layer->getPanel()->getChildByTag(MissionLayer::kSubHeaderTag))),
              "Complete the following goals to go to next level:");
    ASSERT_EQ(layer->getGoalLabels().size(), 4u);
    const char* texts[] = {"Make nine with at least four operators.", "Destroy three blocks in one turn.",
                           "Use an item.", "Reach 5000 points score."};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::ui::Text* label = layer->getGoalLabels()[i];
        EXPECT_EQ(label->getString(), texts[i]);
        EXPECT_EQ(label->getTag(), MissionLayer::kFirstGoalTag + int(i));
        // Element 0 of this result is the number of lines the text takes, and a struck goal needs
        // one strike for each of them.
        const int lines = int(yOriginOfMiddleLineInText(label)[0]);
        const bool done = i == 0 || i == 3;
        EXPECT_EQ(layer->strikeLinesOnGoal(i), done ? lines : 0);
    }
    EXPECT_EQ(layer->getNextLevelButton(), nullptr);
    EXPECT_EQ(layer->getContinueButton()->getTitleText(), "CONTINUE PLAYING");
}

TEST_F(GoalsOverlay, StrikesEachWrappedLineThroughItsMiddle) {
    // "Make nine with at least three multiplies." takes two lines on the panel.
    GameLevel level = levelWith(4, {0});
    MissionLayer* layer = show(level);
    engine::ui::Text* label = layer->getGoalLabels()[0];
    const int n = int(yOriginOfMiddleLineInText(label)[0]);
    const float h = label->getContentSize().height;
    std::vector<float> ys;
    // The strikes are LayerColor children of the label itself. They are gathered in child order,
    // and the check below expects them in rising y.
    for (engine::Node* child : label->getChildren()) {
        if (auto* line = dynamic_cast<engine::LayerColor*>(child)) {
            EXPECT_EQ(line->getContentSize().width, label->getContentSize().width);
            EXPECT_EQ(line->getContentSize().height, 1.f);
            ys.push_back(line->getPosition().y);
        }
    }
    // With a single line, the spacing between strikes would go untested, so the test insists on a
    // wrapped goal.
    ASSERT_GE(n, 2) << "the goal wraps on this screen";
    ASSERT_EQ(int(ys.size()), n);
    // Each line is h / n high and its middle lies half of that above its lower edge. With h = 40
    // and n = 2 the strikes sit at 10 and 30.
    for (int j = 0; j < n; ++j) EXPECT_FLOAT_EQ(ys[size_t(j)], h / (2.f * float(n)) + float(j) * h / float(n));
}

// A streak at 12 of 30 shows 40 percent on its own label, but the header counts finished goals
// only and stays at 0. A goal with no progress shows no percentage.
TEST_F(GoalsOverlay, GivesTheShareOfAGoalUnderWay) {
    // Level 9: 37, then 36 (a streak of 30) at 12, then 35.
    MissionLayer* layer = show(levelWith(9, {}, {0, 12, 0}));
    EXPECT_EQ(textOf(layer->getHeader()), "Level 9 (0%)");
    EXPECT_EQ(textOf(layer->getGoalLabels()[1]), "Make nine 30 times in a row. (40%)");
    EXPECT_EQ(textOf(layer->getGoalLabels()[0]), "Reach 1000 points score in the first 4 turns.");
    EXPECT_EQ(layer->strikeLinesOnGoal(1), 0);
}

TEST_F(GoalsOverlay, ACompleteLevelOffersTheNextLevelThroughAConfirmation) {
    MissionLayer* layer = show(levelWith(2, {0, 1, 2, 3, 4, 5}), 640);
    EXPECT_EQ(textOf(layer->getHeader()), "Level 2 (100%)");
    engine::ui::Button* next = layer->getNextLevelButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTitleText(), "NEXT LEVEL");
    // World y grows upwards, so the lower button has the smaller value.
    EXPECT_LT(worldCentre(next).y, worldCentre(layer->getContinueButton()).y) << "below CONTINUE PLAYING";

    tap(worldCentre(next));
    EXPECT_EQ(buttonSounds(), 1);
    EndGameConfirmLayer* confirm = nullptr;
    // The confirmation is added as a child of the goals layer and is found by its type.
    for (engine::Node* child : layer->getChildren()) {
        if (auto* c = dynamic_cast<EndGameConfirmLayer*>(child)) confirm = c;
    }
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getLocalZOrder(), MissionLayer::kConfirmationZOrder);
    EXPECT_EQ(confirm->getCurrentScore(), 640);
    advance(0.3f);
    // Opening the confirmation must not end the game yet; the delegate hears of it only after the
    // second tap.
    EXPECT_TRUE(delegate.overlays.empty());
    tap(worldCentre(confirm->getConfirmButton()));
    ASSERT_EQ(delegate.overlays.size(), 1u);
    // The delegate is handed the confirmation, not the goals layer that opened it.
    EXPECT_EQ(delegate.overlays[0], confirm);
}

TEST_F(GoalsOverlay, ContinuePlayingClosesItAndTouchesBeneathItAreSwallowed) {
    bool touchedBeneath = false;
    auto* beneath = engine::ui::Button::create();
    // Covers the whole 320 by 480 design area and is added before the layer, so it would receive
    // the corner tap if the layer let it through.
    beneath->setContentSize(engine::Size(320, 480));
    beneath->setPosition(Vec2(160, 240));
    beneath->addTouchEventListener([&](engine::ui::Widget*, engine::ui::TouchEventType) { touchedBeneath = true; });
    scene->addChild(beneath);
    MissionLayer* layer = show(levelWith(3, {1}));
    tap(Vec2(5, 5));
    EXPECT_FALSE(touchedBeneath);
    EXPECT_EQ(layer->getParent(), scene);

    // Holds a reference of its own, since closing the layer takes it out of the scene and could
    // otherwise free it before getParent() is read.
    engine::RefPtr<MissionLayer> kept(layer);
    tap(worldCentre(layer->getContinueButton()));
    EXPECT_EQ(buttonSounds(), 1);
    step();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_TRUE(delegate.overlays.empty());
}

// The marker stands at level / 13 of the track, except that level 1 is put at the very start
// instead of at 1/13. On a track 260 points long, level 2 lies 40 points from the left end.
TEST_F(GoalsOverlay, PlacesTheCurrentMarkerAlongTheCampaignTrack) {
    const struct {
        int level;
        float share;
    } cases[] = {{1, 0.f}, {2, 2.f / 13}, {7, 7.f / 13}, {12, 12.f / 13}, {13, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(MissionLayer::trackShareForLevel(c.level), c.share);
        MissionLayer* layer = show(GameLevel(c.level));
        engine::ui::ImageView* track = layer->getTrack();
        ASSERT_NE(track, nullptr);
        // A bounding box is given in the parent's coordinates, so the comparisons with world
        // points below need the layer to sit unscaled at the world's origin.
        const engine::Rect line = track->getBoundingBox();
        const Vec2 marker = worldCentre(layer->getCurrentMarker());
        EXPECT_NEAR(marker.x, line.minX() + c.share * line.size.width, 0.01f);
        EXPECT_NEAR(marker.y, line.midY(), 0.01f);
        EXPECT_NEAR(worldRight(layer->getTrackCovered()), worldRight(layer->getCurrentMarker()), 0.01f)
            << "the covered part ends at the marker's right edge";
        EXPECT_NEAR(worldCentre(layer->getStartMarker()).x, line.minX(), 0.01f);
        EXPECT_NEAR(worldCentre(layer->getEndMarker()).x, line.maxX(), 0.01f);
        EXPECT_NEAR(line.minY(), layer->getPanel()->getBoundingBox().maxY() + 20.f, 0.01f);
        EXPECT_NEAR(worldCentre(layer->getTrackTitle()).x, marker.x, 0.01f);
        EXPECT_EQ(textOf(layer->getTrackTitle()), GameLevel(c.level).title);
        if (c.level == 1) {
            EXPECT_EQ(worldCentre(layer->getStartMarker()), marker) << "covers the start marker";
        }
        // Takes this level's layer away before the next one is shown, so the layers do not pile up
        // in the scene.
        layer->removeFromParent();
        step();
    }
}

TEST_F(GoalsOverlay, OnTheLastLevelSpeaksOfFinishingTheCampaign) {
    // A streak at 30 of 60 gives 50 percent on the goal, and the sentence above it speaks of one
    // goal because level 13 has just one.
    MissionLayer* layer = show(levelWith(13, {}, {30}));
    EXPECT_EQ(textOf(layer->getHeader()), "FINAL LEVEL (0%)");
    EXPECT_EQ(textOf(dynamic_cast<engine::ui::Text*>(layer->getPanel()->getChildByTag(MissionLayer::kSubHeaderTag))),
              "Complete the following goal to finish the campaign mode:");
    EXPECT_EQ(textOf(layer->getGoalLabels()[0]), "Make nine 60 times in a row. (50%)");
}

}  // namespace

namespace {

TEST_F(GoalsOverlay, ATallPanelMovesDownSoTheTrackStaysOnScreen) {
    // A phone's screen shows 270 of the 320 design points across, which wraps level 4's five
    // goals over ten lines; complete, the level shows both buttons.
    engine::Director& director = engine::Director::getInstance();
    // NoBorder uses the larger of the two scales: 540 / 320 is 1.6875 and 960 / 480 is 2. At 2 the
    // full height of 480 fits, but only 270 points of the width.
    director.setFrameSize(540, 960);
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    MissionLayer* layer = show(levelWith(4, {0, 1, 2, 3, 4}));
    const float top = director.getVisibleOrigin().y + director.getVisibleSize().height;
    // The title above the track and the bottom of the panel must both stay inside the visible
    // area.
    EXPECT_LE(layer->getTrackTitle()->getBoundingBox().maxY(), top);
    EXPECT_GE(layer->getPanel()->getBoundingBox().minY(), director.getVisibleOrigin().y);
    // The usual gap of 20 points remains, so the track has to move down together with the panel.
    EXPECT_NEAR(layer->getTrack()->getBoundingBox().minY(), layer->getPanel()->getBoundingBox().maxY() + 20.f, 0.01f);
}

}  // namespace
