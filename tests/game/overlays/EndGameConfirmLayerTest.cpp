/*
 * Drives a confirmation overlay with simulated touches and frame steps, then checks its text, its
 * layout and where each tap leads. The image name passed to create() picks the form: an empty name
 * gives the YES/LATER question, a picture name gives NEXT LEVEL/SHARE TO FRIENDS. The fixture adds
 * the overlay to a scene with a recording delegate, and the tests set a score, a level or free
 * text and read the nodes back. Outcomes are read from the delegate's list, the host's recorded
 * calls, the button sounds and the overlay's parent.
 */
#include "game/EndGameConfirmLayer.h"

#include <string>
#include <vector>

#include "bridge/SocialShare.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayerCallback.h"
#include "tests/game/overlays/OverlayTest.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"

namespace {

using bridge::test::RecordingHost;
using engine::TouchPhase;
using engine::Vec2;
using overlay_test::OverlayTest;

// Keeps the pointers instead of a count, so one comparison with {layer} proves both that there was
// a single confirmation and which overlay sent it.
struct RecordingDelegate : EndGameConfirmLayerCallback {
    void didTapEndGame(EndGameConfirmLayer* overlay) override { overlays.push_back(overlay); }
    std::vector<EndGameConfirmLayer*> overlays;
};

class ConfirmOverlay : public OverlayTest {
protected:
    // Sets the delegate before the overlay joins the scene, then runs a frame, so callers get an
    // overlay that is already live but still fading in.
    EndGameConfirmLayer* show(const std::string& imageName) {
        EndGameConfirmLayer* layer = EndGameConfirmLayer::create(imageName);
        layer->setDelegate(&delegate);
        scene->addChild(layer, 1000);
        layer->showWithAnimation(true);
        step();
        return layer;
    }
    RecordingDelegate delegate;
};

constexpr char kQuestion[] = "Are you sure you want to start a new game?";

TEST_F(ConfirmOverlay, AsksWithTheScoreAndTheStoredHighScore) {
    // The high score has to be stored before show(), because the text is already composed when
    // show() returns and no later call here passes the value in.
    store().setInt(StoredKeys::HIGH_SCORE_KEY, 150);
    EndGameConfirmLayer* layer = show("");
    engine::ui::Text* text = layer->getText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(layer->getContentBox()->getChildByTag(EndGameConfirmLayer::kTextTag), text);
    EXPECT_EQ(text->getString(), std::string(kQuestion) + "\nYour score now is 0.\nYour high score was 150.");

    // The new score must be written into the same text node: the pointer fetched above is read
    // again, and the high score line has to survive the change.
    layer->setCurrentScore(120);
    EXPECT_EQ(layer->getCurrentScore(), 120);
    EXPECT_EQ(text->getString(), std::string(kQuestion) + "\nYour score now is 120.\nYour high score was 150.");
    // Going from "0" to "120" changes the string, so the node has to be measured again or it would
    // keep the size of the old text.
    EXPECT_EQ(text->getContentSize(), sizeThatFits(text));
    step();
    EXPECT_EQ(centreOf(layer->getContentBox()), Vec2(160, 240));
    EXPECT_EQ(layer->getContentBox()->getLocalZOrder(), EndGameConfirmLayer::kContentZOrder);
    EXPECT_EQ(layer->getConfirmButton()->getTitleText(), "YES");
    EXPECT_EQ(layer->getSecondButton()->getTitleText(), "LATER");
    // The y axis points up, so the greater y means YES stands above LATER.
    EXPECT_GT(layer->getConfirmButton()->getPosition().y, layer->getSecondButton()->getPosition().y);
    advance(0.3f);
    EXPECT_EQ(layer->getOpacity(), 200);
}

TEST_F(ConfirmOverlay, ListsTheGoalsLeftBeforeTheQuestion) {
    struct Case {
        const char* what;
        GameLevel level;
        std::string expected;
    };
    // A goal is finished here in both places that record it, its progress and the level's
    // completed list. It then has to be missing from the expected text.
    GameLevel underWay(7);
    underWay.missions[0].progress = underWay.missions[0].target;
    underWay.completedMissions.push_back(underWay.missions[0].identifier);
    // 3 of 10 gives the "(30%)" expected below, while the goals left untouched are listed without
    // a percentage.
    underWay.missions[2].progress = 3;  // the streak of 10
    GameLevel done(1);
    for (Mission& m : done.missions) {
        m.progress = m.target;
        done.completedMissions.push_back(m.identifier);
    }
    // Both results are the goal list, a newline and the question. With goals left, the last goal's
    // own line end plus that newline make a blank line; with none left, the heading goes too and
    // only the single newline remains. The score lines do not appear in either.
    const Case cases[] = {
        {"goals left", underWay,
         "Remaining goals:\nDestroy four blocks in one turn.\nMake nine 10 times in a row. (30%)\n"
         "Reach 7000 points score.\n\n" + std::string(kQuestion)},
        {"every goal done", done, "\n" + std::string(kQuestion)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndGameConfirmLayer* layer = show("");
        layer->setGameLevel(c.level);
        EXPECT_EQ(layer->getText()->getString(), c.expected);
        layer->removeFromParent();
    }
}

TEST_F(ConfirmOverlay, OnAShortScreenALongListOfGoalsKeepsBothButtonsReachable) {
    engine::Director& director = engine::Director::getInstance();
    // NoBorder scales by the larger ratio: 960/320 = 3 against 540/480 = 1.125. At 3, the 540
    // pixels of height show 540/3 = 180 points.
    director.setFrameSize(960, 540);  // wide: only 180 points of the design's height show
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    EndGameConfirmLayer* layer = show("");
    layer->setGameLevel(GameLevel(2));
    MyVBox* box = layer->getContentBox();
    EXPECT_LT(box->getScale(), 1.f);
    // The content size does not include the node's scale, so it is multiplied in before the
    // comparison with the visible height.
    EXPECT_LE(box->getContentSize().height * box->getScale(), director.getVisibleSize().height);
    // LATER is the lower button, so it is the first to be lost if the panel runs off the bottom of
    // the screen.
    tap(centreOf(layer->getSecondButton()));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "LATER is on screen and works";
}

// The two buttons differ in who removes the overlay: LATER does it without telling the delegate,
// YES only tells the delegate and stays in the scene.
TEST_F(ConfirmOverlay, LaterClosesTheConfirmationAndYesConfirmsIt) {
    EndGameConfirmLayer* layer = show("");
    tap(centreOf(layer->getSecondButton()));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "LATER removes the overlay";
    EXPECT_TRUE(delegate.overlays.empty());
    EXPECT_EQ(buttonSounds(), 1);

    // A fresh overlay is needed since the first has left the scene. The delegate and the sound
    // count carry on, hence an expected total of 2 below.
    layer = show("");
    tap(centreOf(layer->getConfirmButton()));
    EXPECT_EQ(delegate.overlays, std::vector<EndGameConfirmLayer*>{layer});
    EXPECT_EQ(layer->getParent(), scene) << "the delegate decides what happens to the overlay";
    EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(ConfirmOverlay, ACancelledPressDoesNothing) {
    EndGameConfirmLayer* layer = show("");
    for (engine::ui::Button* button : {layer->getConfirmButton(), layer->getSecondButton()}) {
        const Vec2 at = centreOf(button);
        touch(TouchPhase::TouchBegan, at);
        step();
        // Only y changes, to 5 near the bottom edge, so the finger leaves the button before it
        // lifts.
        touch(TouchPhase::TouchMoved, Vec2(at.x, 5));
        touch(TouchPhase::TouchEnded, Vec2(at.x, 5));
        step();
        // The second press starts on the same button, so it also shows that the abandoned drag
        // left nothing pending.
        touch(TouchPhase::TouchBegan, at);
        step();
        touch(TouchPhase::TouchCancelled, at);
        step();
    }
    EXPECT_TRUE(delegate.overlays.empty());
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(buttonSounds(), 0);
}

TEST_F(ConfirmOverlay, LevelCompletedFormOffersTheNextLevelAndSharingWithRaysBehind) {
    EndGameConfirmLayer* layer = show("level-3-completed.jpg");
    // Being celebratory is not enough to create the rays; they are made when a text is set, so
    // this call has to come before setText().
    layer->setCelebratory(true);
    EXPECT_EQ(layer->getConfirmButton()->getTitleText(), "NEXT LEVEL");
    EXPECT_EQ(layer->getSecondButton()->getTitleText(), "SHARE TO FRIENDS");
    EXPECT_EQ(layer->getRays(), nullptr) << "the rays come with the text";

    layer->setText("Level 3 COMPLETED\n\nCongratulations! Here are 10 gold coins for you!");
    engine::ui::ImageView* rays = layer->getRays();
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->getParent(), layer);
    EXPECT_EQ(rays->getLocalZOrder(), EndGameConfirmLayer::kRaysZOrder);
    EXPECT_LT(rays->getLocalZOrder(), layer->getContentBox()->getLocalZOrder()) << "behind the panel";
    EXPECT_TRUE(rays->isScale9Enabled());
    EXPECT_FLOAT_EQ(rays->getScale(), 2.f);
    EXPECT_EQ(rays->getPosition(), layer->getContentBox()->getPosition());
    advance(1.f);
    // Half a degree is 0.05 seconds of turning at this speed, which leaves room for where the last
    // frame falls.
    EXPECT_NEAR(rays->getRotation(), 10.f, 0.5f) << "10 degrees a second";

    layer->setText("again");
    // Setting a text again must reuse the rays. Only direct children of the overlay are counted,
    // so images inside the panel would not disturb the total.
    size_t raysCount = 0;
    for (engine::Node* child : layer->getChildren()) raysCount += dynamic_cast<engine::ui::ImageView*>(child) != nullptr;
    EXPECT_EQ(raysCount, 1u);

    tap(centreOf(layer->getSecondButton()));
    // The picture name given to create() comes back with "res/" in front, and the store address is
    // appended to the fixed message.
    const std::string shareText = std::string("I finished a level! #quonta #android #ios ") + SocialShare::storePageAddress();
    EXPECT_EQ(host->calls(), std::vector{RecordingHost::shared("res/level-3-completed.jpg", shareText)});
    EXPECT_TRUE(delegate.overlays.empty());
    EXPECT_EQ(layer->getParent(), scene) << "there is no way to stay, but sharing does not leave";

    tap(centreOf(layer->getConfirmButton()));
    EXPECT_EQ(delegate.overlays, std::vector<EndGameConfirmLayer*>{layer});
}

TEST_F(ConfirmOverlay, SharesTheGeneralPictureWhenTheLevelsPictureIsMissing) {
    EndGameConfirmLayer* layer = show("level-99-completed.jpg");
    tap(centreOf(layer->getSecondButton()));
    // This has to stop the test on failure, because the next line indexes the first call.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].imagePath, "res/android-share.jpg");
}

// Neither a picture name nor a new text or score brings the rays while setCelebratory() has not
// been called.
TEST_F(ConfirmOverlay, OnlyACelebratoryOverlayTurnsRays) {
    for (const char* image : {"", "level-3-completed.jpg"}) {
        EndGameConfirmLayer* layer = show(image);
        layer->setText("text");
        layer->setCurrentScore(5);
        EXPECT_EQ(layer->getRays(), nullptr) << image;
        layer->removeFromParent();
    }
}

}  // namespace
