/*
 * Builds the game's status rows (score and turns, coin counts, bottom buttons), the coin alert and
 * the background colour through the StatusRows functions, and checks their texts, layout and
 * answers to taps. A test adds what it built to the fixture's scene and steps a frame before
 * reading positions. The functions hand back structs of node pointers, so the checks compare edges
 * and sizes between a box, its lines and their labels rather than against fixed text widths. The
 * last test draws the rows through a host of its own and reads a pixel back.
 */
#include "game/StatusRows.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/game/overlays/OverlayTest.h"
#include "tests/game/overlays/PictureFrame.h"
#include "ui/AlertLayer.h"
#include "ui/LeftImageButton.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;
using overlay_test::OverlayTest;

// Edges are in the parent's coordinates: the menu button's left edge is expected at 0 although its
// row stands at x = 20.
float leftOf(const engine::Node* n) { return n->getBoundingBox().minX(); }
float rightOf(const engine::Node* n) { return n->getBoundingBox().maxX(); }
// These two read the content size, not the bounding box that leftOf and rightOf use.
float width(const engine::Node* n) { return n->getContentSize().width; }
float height(const engine::Node* n) { return n->getContentSize().height; }

using StatusRowsTest = OverlayTest;

TEST_F(StatusRowsTest, TurnsAndScoreBoxShowsTitlesThenValuesOneUnderTheOther) {
    // Zeros, a middling pair and long numbers make the two lines differ in width, and the trace
    // names the pair that failed.
    for (auto [score, turns] : {std::pair{0, 0}, std::pair{120, 7}, std::pair{123456, 999}}) {
        SCOPED_TRACE(std::to_string(score) + " / " + std::to_string(turns));
        StatusRows::TurnsAndScoreBox parts = StatusRows::makeTurnsAndScoreBox(score, turns);
        scene->addChild(parts.box);
        step();
        EXPECT_EQ(parts.scoreValue->getString(), std::to_string(score));
        EXPECT_EQ(parts.turnsValue->getString(), std::to_string(turns));
        for (auto [line, value, title] : {std::tuple{parts.scoreLine, parts.scoreValue, "SCORE"},
                                          std::tuple{parts.turnsLine, parts.turnsValue, "TURNS"}}) {
            ASSERT_EQ(line->getNodes().size(), 2u);
            auto* titleLabel = dynamic_cast<engine::ui::Text*>(line->getNodes()[0]);
            ASSERT_NE(titleLabel, nullptr);
            EXPECT_EQ(titleLabel->getString(), title);
            EXPECT_EQ(line->getNodes()[1], value) << "the title comes first";
            for (const engine::ui::Text* label : {titleLabel, value}) {
                EXPECT_EQ(label->getFontSize(), 10);
                EXPECT_EQ(label->getTextColor(), engine::Color4B(74, 177, 255, 255));
            }
            // The 2 * 2 is 2 units for each of the two nodes in the line, so a title 40 wide and a
            // value 20 wide need a line of 64.
            EXPECT_FLOAT_EQ(width(line), width(titleLabel) + width(value) + 2 * 2);
            EXPECT_FLOAT_EQ(leftOf(line), 0.f) << "left aligned";
        }
        EXPECT_GT(parts.scoreLine->getPosition().y, parts.turnsLine->getPosition().y) << "score above turns";
        // The box is as wide as its wider line and adds nothing at the sides, while its height
        // adds 4 for each of the two lines.
        EXPECT_FLOAT_EQ(width(parts.box), std::max(width(parts.scoreLine), width(parts.turnsLine)));
        EXPECT_FLOAT_EQ(height(parts.box), height(parts.scoreLine) + height(parts.turnsLine) + 2 * 4);
        // Takes the box out so that the next pair is laid out in a scene without the previous one.
        parts.box->removeFromParent();
    }
}

TEST_F(StatusRowsTest, CoinBoxShowsEachCountBeforeItsCoinAlignedRight) {
    for (auto [gold, silver] : {std::pair{0, 0}, std::pair{15, 3}, std::pair{10000, 99999}}) {
        SCOPED_TRACE(std::to_string(gold) + " / " + std::to_string(silver));
        StatusRows::CoinBox parts = StatusRows::makeCoinBox(gold, silver);
        scene->addChild(parts.box);
        step();
        EXPECT_EQ(parts.goldLabel->getString(), std::to_string(gold));
        EXPECT_EQ(parts.silverLabel->getString(), std::to_string(silver));
        ASSERT_NE(parts.goldImage, nullptr);
        ASSERT_NE(parts.silverImage, nullptr);
        // The expected width is the picture's 30 pixels divided by the art scale; the tolerance
        // absorbs the rounding of that division.
        EXPECT_NEAR(width(parts.goldImage), 30 / kArtScale, 0.01f) << "the coin is drawn at the game's scale";
        EXPECT_GT(parts.goldLine->getPosition().y, parts.silverLine->getPosition().y) << "gold above silver";
        for (auto [line, label, image] : {std::tuple{parts.goldLine, parts.goldLabel, parts.goldImage},
                                          std::tuple{parts.silverLine, parts.silverLabel, parts.silverImage}}) {
            EXPECT_LT(leftOf(label), leftOf(image)) << "the count comes first";
            EXPECT_FLOAT_EQ(width(line), width(label) + width(image) + 2 * 2);
            // Both lines must end at the box's right edge, so with 15 gold and 3 silver the
            // shorter line starts further right instead of at 0.
            EXPECT_FLOAT_EQ(rightOf(line), width(parts.box)) << "right aligned";
        }
        EXPECT_FALSE(parts.box->isTouchEnabled()) << "without a handler the screen routes taps";
        parts.box->removeFromParent();
    }
}

TEST_F(StatusRowsTest, ANewCountRefitsItsLineAndPulsesLabelAndCoin) {
    StatusRows::CoinBox parts = StatusRows::makeCoinBox(9, 2);
    scene->addChild(parts.box);
    step();
    // The count is already 9, so showCount returns false and must start no pulse; the later calls
    // pass a different number and return true.
    EXPECT_FALSE(StatusRows::showCount(parts.goldLabel, parts.goldImage, parts.goldLine, parts.box, 9));
    EXPECT_EQ(parts.goldLabel->getNumberOfRunningActions(), 0u) << "the same count changes nothing";

    const float narrow = width(parts.goldLine);
    EXPECT_TRUE(StatusRows::showCount(parts.goldLabel, parts.goldImage, parts.goldLine, parts.box, 1000));
    EXPECT_EQ(parts.goldLabel->getString(), "1000");
    EXPECT_GT(width(parts.goldLine), narrow);
    // The line's width is right as soon as showCount returns; its place in the box is checked
    // after the next frame.
    EXPECT_FLOAT_EQ(width(parts.goldLine), width(parts.goldLabel) + width(parts.goldImage) + 2 * 2);
    step();
    EXPECT_FLOAT_EQ(rightOf(parts.goldLine), width(parts.box));
    // The peak over 15 frames is kept because no single frame is sure to land on the top of the
    // pulse; the 0.06 tolerance covers a top that falls between two frames.
    float labelPeak = 0, imagePeak = 0;
    for (int frame = 0; frame < 15; ++frame) {
        step();
        labelPeak = std::max(labelPeak, parts.goldLabel->getScale());
        imagePeak = std::max(imagePeak, parts.goldImage->getScale());
    }
    EXPECT_NEAR(labelPeak, 1.3f, 0.06f);
    EXPECT_NEAR(imagePeak, 1.3f, 0.06f);
    EXPECT_FLOAT_EQ(parts.silverLabel->getScale(), 1.f) << "the other line stays still";
    // A second count mid-pulse starts the pulse over and still ends at rest.
    EXPECT_TRUE(StatusRows::showCount(parts.goldLabel, parts.goldImage, parts.goldLine, parts.box, 1002));
    // Four frames leave the pulse for 1002 unfinished, so the labels may be scaled when 1001
    // arrives. A pulse that returned to the scale it started from would then end away from 1.
    step(4);
    EXPECT_TRUE(StatusRows::showCount(parts.goldLabel, parts.goldImage, parts.goldLine, parts.box, 1001));
    advance(0.3f);
    EXPECT_FLOAT_EQ(parts.goldLabel->getScale(), 1.f);
    EXPECT_FLOAT_EQ(parts.goldImage->getScale(), 1.f);
}

TEST_F(StatusRowsTest, ACoinBoxWithAHandlerAnswersItsOwnTaps) {
    std::vector<TouchEventType> events;
    StatusRows::CoinBox parts =
        StatusRows::makeCoinBox(1, 1, [&](Widget*, TouchEventType type) { events.push_back(type); });
    parts.box->setPosition(Vec2(200, 300));
    scene->addChild(parts.box);
    step();
    tap(centreOf(parts.box));
    // Comparing the whole list also rules out a repeated or additional event for one tap.
    EXPECT_EQ(events, (std::vector{TouchEventType::TouchEventBegan, TouchEventType::TouchEventEnded}));
}

TEST_F(StatusRowsTest, ScoreRowSpreadsWhatExistsAcrossItsWidth) {
    StatusRows::TurnsAndScoreBox left = StatusRows::makeTurnsAndScoreBox(1, 2);
    engine::ui::Text* total = StatusRows::addScoreLabel();
    StatusRows::CoinBox right = StatusRows::makeCoinBox(3, 4);
    MyHBox* row = StatusRows::makeScoreRow(290, left.box, total, right.box);
    scene->addChild(row);
    step();
    EXPECT_FLOAT_EQ(width(row), 290.f);
    // The row takes the height of its tallest child with nothing added, unlike the boxes inside
    // it.
    EXPECT_FLOAT_EQ(height(row), std::max({height(left.box), height(total), height(right.box)}));
    EXPECT_FLOAT_EQ(leftOf(left.box), 0.f);
    // The total's middle is expected at half the row's width, 290 / 2 = 145, whatever the widths
    // of the boxes beside it.
    EXPECT_FLOAT_EQ(total->getBoundingBox().midX(), 145.f);
    EXPECT_FLOAT_EQ(rightOf(right.box), 290.f);

    // A null total is left out of the row instead of leaving a gap: two nodes remain, and the
    // second still reaches the right edge at 200.
    MyHBox* withoutTotal = StatusRows::makeScoreRow(200, StatusRows::makeTurnsAndScoreBox(0, 0).box, nullptr,
                                                    StatusRows::makeCoinBox(0, 0).box);
    EXPECT_EQ(withoutTotal->getNodes().size(), 2u);
    EXPECT_FLOAT_EQ(rightOf(withoutTotal->getNodes()[1]), 200.f);
}

TEST_F(StatusRowsTest, BottomRowHoldsMenuHintAndItemsWithTheirIconsAndHandlers) {
    std::vector<std::string> taps;
    // The name is captured by value because onEnd's parameter is gone once it returns; the list is
    // captured by reference so that the three handlers write to the same one. Recording the end
    // alone gives one entry per tap.
    auto onEnd = [&](const char* name) {
        return [&taps, name](Widget*, TouchEventType type) {
            if (type == TouchEventType::TouchEventEnded) taps.push_back(name);
        };
    };
    StatusRows::BottomButtons parts =
        StatusRows::makeBottomButtonsRow(280, onEnd("menu"), onEnd("hint"), onEnd("items"));
    parts.row->setPosition(Vec2(20, 40));
    scene->addChild(parts.row);
    step();
    // The row comes out 10 narrower than the 280 asked for, and the buttons are spread over those
    // 270: the hint's middle is at 135 and the items button ends at 270.
    EXPECT_FLOAT_EQ(width(parts.row), 270.f);
    ASSERT_EQ(parts.row->getNodes().size(), 3u);
    const std::vector<LeftImageButton*> buttons{parts.menu, parts.hint, parts.items};
    const char* titles[] = {"MENU", "HINT", "ITEMS"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parts.row->getNodes()[i], buttons[i]);
        EXPECT_EQ(buttons[i]->getTitleText(), titles[i]);
        EXPECT_FLOAT_EQ(buttons[i]->getTitleFontSize(), 13.f);
        EXPECT_EQ(buttons[i]->getTitleColor(), engine::Color3B(108, 196, 255));
        EXPECT_NEAR(buttons[i]->getNormalTextureSize().width, 42 / kArtScale, 0.01f) << "its icon loaded";
    }
    EXPECT_FLOAT_EQ(leftOf(parts.menu), 0.f);
    EXPECT_FLOAT_EQ(parts.hint->getBoundingBox().midX(), 135.f);
    EXPECT_FLOAT_EQ(rightOf(parts.items), 270.f);

    // The buttons are tapped in another order than they stand in, so handlers attached to the
    // wrong buttons would change the list.
    for (LeftImageButton* button : {parts.items, parts.menu, parts.hint}) tap(centreOf(button));
    EXPECT_EQ(taps, (std::vector<std::string>{"items", "menu", "hint"}));
}

// Counts the taps and leaves the alert in place, which lets the test see that an alert with a
// delegate does not close itself.
struct CountingDelegate : AlertLayerDelegate {
    void didTapOkButton(AlertLayer*) override { ++taps; }
    int taps = 0;
};

TEST_F(StatusRowsTest, HowToEarnCoinsAlertExplainsTheRuleAndAnswersOk) {
    EXPECT_EQ(StatusRows::howToEarnCoinsText(),
              "For every 10 turns, you will get 1 SILVER coin. GOLD coins can be earned by removing yellow tiles or "
              "completing a level.");
    CountingDelegate delegate;
    AlertLayer* alert = StatusRows::showHowToEarnCoinsAlert(scene, &delegate);
    EXPECT_EQ(alert->getParent(), scene);
    EXPECT_EQ(alert->getLocalZOrder(), 1000);
    auto* message = dynamic_cast<engine::ui::Text*>(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), StatusRows::howToEarnCoinsText());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(alert->getPanel()->getNodes()[0].get())->getString(), "HOW TO EARN COINS");
    advance(0.3f);
    EXPECT_EQ(alert->getOpacity(), 200) << "shown with its appear animation";
    Widget* ok = dynamic_cast<Widget*>(alert->getPanel()->getChildByTag(AlertLayer::kOkButtonTag));
    ASSERT_NE(ok, nullptr);
    tap(centreOf(ok));
    EXPECT_EQ(delegate.taps, 1);
    EXPECT_EQ(alert->getParent(), scene) << "the delegate removes it";
    // The first alert has to go here, since the check at the end of the test expects a scene with
    // no children.
    alert->removeFromParent();
    step();

    alert = StatusRows::showHowToEarnCoinsAlert(scene, nullptr);
    tap(centreOf(alert->getPanel()->getChildByTag(AlertLayer::kOkButtonTag)));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "without a delegate OK closes it";
}

TEST_F(StatusRowsTest, NightModePaintsTheScreenDarkBlueAndDayWhite) {
    // Starts from an odd colour with an alpha of 4, so the 255 checked below has to come from
    // paintBackground.
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(1, 2, 3, 4));
    StatusRows::paintBackground(layer, true);
    EXPECT_EQ(layer->getColor(), engine::Color3B(44, 62, 80));
    EXPECT_EQ(layer->getOpacity(), 255);
    StatusRows::paintBackground(layer, false);
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(layer->getOpacity(), 255);
}

// The rows as a player sees them, by day and by night, saved under the build folder.
TEST_F(StatusRowsTest, PicturesByDayAndByNight) {
    // The director is reset before the frame sets up its host; from here the test builds its own
    // scenes and does not touch the fixture's.
    engine::Director::getInstance().reset();
    overlay_test::PictureFrame frame;
    ASSERT_TRUE(frame.isReady());
    engine::HeadlessHost& host = frame.host();
    engine::Director& director = engine::Director::getInstance();
    const Vec2 origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();

    for (bool night : {false, true}) {
        engine::Scene* screen = engine::Scene::create();
        engine::LayerColor* background = engine::LayerColor::create();
        StatusRows::paintBackground(background, night);
        screen->addChild(background);
        MyHBox* scoreRow = StatusRows::makeScoreRow(visible.width - 30, StatusRows::makeTurnsAndScoreBox(4210, 37).box,
                                                    StatusRows::addScoreLabel(), StatusRows::makeCoinBox(25, 7).box);
        scoreRow->setPosition(origin + Vec2(15, visible.height - 90));
        screen->addChild(scoreRow);
        // This row ends up 10 narrower than asked, so visible.width - 20 becomes visible.width -
        // 30: the same width as the score row, with 15 free on both sides.
        StatusRows::BottomButtons side = StatusRows::makeBottomButtonsRow(visible.width - 20, {}, {}, {});
        side.row->setPosition(origin + Vec2(15, 60));
        screen->addChild(side.row);
        // The day picture comes first and starts the director; the night scene then replaces the
        // one already running.
        if (night) director.replaceScene(screen);
        else director.runWithScene(screen);
        host.step(3);
        frame.save(night ? "rows-night" : "rows-day");
        // The point (3, 3) lies left of and below both rows, which start at x = 15, so it shows
        // the bare background.
        const engine::Color4B corner = host.pixelAt(origin + Vec2(3, 3));
        EXPECT_EQ(corner.r, night ? 44 : 255);
        EXPECT_EQ(corner.b, night ? 80 : 255);
    }
}

}  // namespace
