// The end of a gold rush: the TIME'S UP overlay with the coins paid at once, OK with the closing
// time that starts the hour of rest, and the rest itself as the title screen asks for it.

#include "modes/GoldRushScene.h"


#include "bridge/Format.h"
#include "core/SceneRoutes.h"
#include "core/Counters.h"
#include "core/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "modes/GoldRushCooldown.h"
#include "modes/WallClock.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

constexpr Color3B kPanelColor{253, 204, 86};
// The tags let the overlay's message, title and button be found among its nodes.
constexpr int kMessageTag = 1000;
constexpr int kTitleTag = 1001;
constexpr int kOkButtonTag = 1002;
constexpr float kRaysDegreesPerSecond = 10.f;

SettingsStore& store() { return SettingsStore::getInstance(); }

}  // namespace

// [SECTION] The hour of rest

int GoldRushScene::getRemainingGoldRushTime() {
    // Nothing is cached: each call reads the stored text and the clock afresh, so asking
    // repeatedly gives a running countdown.
    return GoldRushCooldown::remainingSeconds(store().getString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, ""),
                                              WallClock::now());
}

void GoldRushScene::saveGoldRushUse() {
    // The text keeps whole seconds only. A rush closed at 10.9 is stored as 10, so asking at that
    // same moment already gives 3599.
    store().setString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, GoldRushCooldown::formatClosingTime(WallClock::now()));
    // Written out at once, so the rest still holds if the game is closed right afterwards.
    store().flush();
}

// [SECTION] TIME'S UP

void GoldRushScene::timesUp(bool) {
    // One end per rush: it pays once, and the board under it takes no more touches.
    if (timeIsUp) return;
    // Set before the rest, because startTimer, checkGameOver and the taking of a chain all test it
    // and must refuse from now on.
    timeIsUp = true;
    holdBoard();
    showTimesUp();
    // The gold is read under NUM_OF_STARS_KEY, whatever that name suggests. Paying here and not on
    // OK means the coins are kept even if the player never taps the button.
    saveGold(Counters::added(Counters::clamped(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0)), coinsCollected));
    Utilities::playSoundEffect("res/raregachaget.mp3");
}

void GoldRushScene::showTimesUp() {
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    timesUpLayer = LayerColor::create(Color4B(0, 0, 0, 200), visible.width, visible.height);
    timesUpLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The layer is centred on the visible area, so the origin is added here. Its children are
    // placed relative to the layer itself, which is why `centre` below leaves the origin out.
    timesUpLayer->setPosition(origin + Vec2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(timesUpLayer, kTimesUpZOrder);
    // Modal: nothing beneath it (CLEAR, the running total) reacts any more.
    Utilities::swallowTouchesAsModal(timesUpLayer);

    ui::Button* ok = Utilities::createButton("OK", "res/fill-button-dark-yellow.png");
    ok->setTag(kOkButtonTag);
    ok->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) { didTapOkButton(sender, type); });
    // The message is built once, so the coin count must be final by now; timesUp sees to that by
    // setting timeIsUp first.
    const std::string message = Format::localized("You have collected %d coins!", coinsCollected);
    MyVBox* box = Utilities::layoutBox(Utilities::whiteText("TIME'S UP", 17.f, kTitleTag),
                                       {Utilities::whiteText(message, 14.f, kMessageTag)}, {ok});
    box->setBackGroundColorType(ui::Layout::BackGroundColorType::BackGroundColorSolid);
    box->setBackGroundColor(kPanelColor);
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 centre(visible.width * 0.5f, visible.height * 0.5f);
    box->setPosition(centre);
    // The box has order 2 and the rays 1, so the rays turn behind it although they are added
    // later.
    timesUpLayer->addChild(box, 2);

    if (ui::ImageView* rays = ui::ImageView::create("res/rays.png")) {
        rays->setScale9Enabled(true);
        rays->setScale(2.f);
        rays->setAnchorPoint(Vec2(0.5f, 0.5f));
        rays->setPosition(centre);
        // Ten degrees in each one-second step, repeated without end, make a full turn in 36
        // seconds.
        rays->runAction(RepeatForever::create(RotateBy::create(1.f, kRaysDegreesPerSecond)));
        timesUpLayer->addChild(rays, 1);
    }
}

void GoldRushScene::didTapOkButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // The flip lasts a second, and another tap during it would store a later closing time and
    // replace the scene again.
    if (isLeaving) return;
    // Stored before the title screen is built, so that screen already finds the rest running when
    // it asks for the time left.
    saveGoldRushUse();
    Scene* title = SceneRoutes::shared().create(SceneRoute::SceneRouteTitle);
    // isLeaving is still false here, so OK can be tapped again for another try, which also moves
    // the closing time forward.
    if (!title) {
        engine::log("gold rush: no title screen could be built; the rush stays on screen");
        return;
    }
    isLeaving = true;
    Director::getInstance().replaceScene(TransitionFlipX::create(1.f, title));
}
