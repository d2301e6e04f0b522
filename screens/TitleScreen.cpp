/*
 * Builds a screen of four mode buttons, a version line and an animated logo, and turns taps into
 * scene changes. create runs init, which lays things out in a chain: the version line places the
 * buttons, and the topmost button places the logo. On each frame update adds to logoSeconds_, and
 * showLogoAt applies the poses that TitleScreenLogo computes for that time. A handler that leaves
 * the screen gets a scene from SceneRoutes and passes it to goTo, which sets leaving_ once the
 * change is certain. Those handlers test the flag first, so they build no second scene during the
 * slide.
 */
#include "screens/TitleScreen.h"

#include <vector>

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "campaign/LevelProgress.h"
#include "core/SceneRoutes.h"
#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionSlideInR.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "modes/GoldRushScene.h"
#include "screens/TitleScreenCooldown.h"
#include "ui/AlertLayer.h"
#include "ui/Utilities.h"

using engine::Director;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr char kBackgroundMusic[] = "res/backgroundmusic.wav";

// The logo's tiles by set and column: the plain tile of each colour, then the letters of MATH
// and of TILE on the tiles of the same colours.
constexpr const char* kLogoPictures[TitleScreenLogo::kSets][4] = {
    {"res/green-rect.png", "res/blue-rect.png", "res/dark-blue-rect.png", "res/yellow-rect.png"},
    {"res/green-rect-M.png", "res/blue-rect-A.png", "res/dark-blue-rect-T.png", "res/yellow-rect-H.png"},
    {"res/green-rect-T.png", "res/blue-rect-I.png", "res/dark-blue-rect-L.png", "res/yellow-rect-E.png"},
};

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }


}  // namespace

// The colour covers the whole window, while init places the contents inside the visible area. The
// cooldown source is only stored here; it is called at each tap on GOLD RUSH, so a replacement
// takes effect from the next tap.
TitleScreen::TitleScreen()
    : LayerColor(kColor, Director::getInstance().getWinSize()), cooldown_(&GoldRushScene::getRemainingGoldRushTime) {}

TitleScreen::~TitleScreen() = default;

// [SECTION] Creation

Scene* TitleScreen::createScene() {
    TitleScreen* layer = create();
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

TitleScreen* TitleScreen::create() {
    auto* layer = new TitleScreen();
    layer->autorelease();
    layer->init();
    return layer;
}

// Looks at direct children only, which is where createScene puts the layer.
TitleScreen* TitleScreen::fromScene(Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<TitleScreen*>(child)) return layer;
    }
    return nullptr;
}

// `title` is the untranslated text, which tr translates here. The button gets no position yet:
// init stacks it by its content size, so a taller picture pushes up the buttons above it and the
// logo.
Button* TitleScreen::addButton(const char* image, const char* title,
                               void (TitleScreen::*handler)(Widget*, TouchEventType)) {
    Button* button = Button::create(image);
    if (!button) button = Button::create();  // a missing picture still leaves a button to tap
    button->setTitleText(tr(title));
    button->setTitleColor(engine::Color3B(255, 255, 255));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The button is a child of this screen, which therefore outlives its handler.
    button->addTouchEventListener([this, handler](Widget* sender, TouchEventType type) { (this->*handler)(sender, type); });
    addChild(button, kButtonZOrder);
    return button;
}

bool TitleScreen::init() {
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();

    campaignButton_ = addButton("res/fill-button-green.png", "CAMPAIGN MODE", &TitleScreen::didTapChallengeMode);
    tutorialButton_ = addButton("res/fill-button-dark-green.png", "TUTORIAL", &TitleScreen::didTutorialMode);
    endlessButton_ = addButton("res/fill-button-blue.png", "ENDLESS MODE", &TitleScreen::didEndlessMode);
    goldRushButton_ = addButton("res/fill-button-yellow.png", "GOLD RUSH", &TitleScreen::didGoldRushMode);

    versionLabel_ = Text::create(store().getString(StoredKeys::APP_VERSION_KEY, ""), Utilities::normalFont(),
                                 int(kVersionFontSize));
    versionLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    versionLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    versionLabel_->setPosition(origin.x + visible.width * 0.5f, origin.y + kVersionY);
    addChild(versionLabel_, kButtonZOrder);

    // The stack, from the bottom up, centred above the version.
    const float x = versionLabel_->getPosition().x;
    float below = versionLabel_->getPosition().y + versionLabel_->getContentSize().height * 0.5f;
    float gap = kAboveVersion;
    for (Button* button : {tutorialButton_, goldRushButton_, endlessButton_, campaignButton_}) {
        const float half = button->getContentSize().height * 0.5f;
        button->setPosition(x, below + gap + half);
        below = button->getPosition().y + half;
        // Only the lowest button keeps the wider distance to the version line.
        gap = kButtonSpacing;
    }

    // The buttons must be in place first, as the logo's height is measured from the top of
    // campaignButton_. Showing second 0 at once leaves the plain tiles flat and hides both words;
    // without it the letter tiles would be visible until the first update.
    addLogo();
    showLogoAt(0.0);
    scheduleUpdate();
    return true;
}

void TitleScreen::addLogo() {
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    for (int set = 0; set < TitleScreenLogo::kSets; ++set) {
        for (int column = 0; column < 4; ++column) {
            ImageView* tile = ImageView::create(kLogoPictures[set][column]);
            // A missing picture leaves null in logo_, so each later loop over the tiles has to
            // test for it.
            if (!tile) continue;
            tile->setAnchorPoint(Vec2(0.5f, 0.5f));
            addChild(tile, set == TitleLogoPlain ? kPlainTileZOrder : kLetterTileZOrder);
            logo_[set][column] = tile;
        }
    }
    const ImageView* yellow = logo_[TitleLogoPlain][3];
    const ImageView* blue = logo_[TitleLogoPlain][1];
    const float w = yellow ? yellow->getContentSize().width : 0.f;
    const float h = blue ? blue->getContentSize().height : 0.f;
    // Halfway between the top of the buttons and the top of the screen, lowered by one tile.
    const float top = campaignButton_->getBoundingBox().maxY();
    // With the origin at 0, a visible height of 480, buttons ending at 280 and tiles 50 high, the
    // midpoint is 480 - 100 = 380 and y is 330.
    const float y = visible.height - (visible.height - top) * 0.5f + origin.y - h;
    const float cx = origin.x + visible.width * 0.5f;
    // The centres lie one tile and one gap apart, symmetric about the middle: with w = 50 they are
    // cx - 78, cx - 26, cx + 26 and cx + 78.
    const float columns[4] = {cx - 1.5f * w - 1.5f * kTileGap, cx - 0.5f * w - 0.5f * kTileGap,
                              cx + 0.5f * w + 0.5f * kTileGap, cx + 1.5f * w + 1.5f * kTileGap};
    for (auto& set : logo_) {
        for (int column = 0; column < 4; ++column) {
            if (set[column]) set[column]->setPosition(columns[column], y);
        }
    }
}

void TitleScreen::showLogoAt(double seconds) {
    // The pose belongs to the set, so its four tiles turn together. Visibility and rotation are
    // both written on every call, so the result depends on `seconds` alone and not on the pose
    // before.
    const auto sets = TitleScreenLogo::at(seconds);
    for (int set = 0; set < TitleScreenLogo::kSets; ++set) {
        for (ImageView* tile : logo_[set]) {
            if (!tile) continue;
            tile->setVisible(sets[set].visible);
            tile->setRotationX(sets[set].rotationX);
        }
    }
}

void TitleScreen::update(float dt) {
    // The total only grows, and TitleScreenLogo::at folds it into the 9 s cycle. At 11.25 s it
    // reads 2.25, halfway through the plain tiles' flip out, so they stand at 45 degrees.
    logoSeconds_ += dt;
    showLogoAt(logoSeconds_);
}

// [SECTION] Entering

void TitleScreen::onEnter() {
    LayerColor::onEnter();
    store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::TITLE_PAGE_KEY);
    // Flushed at once, so the page is remembered even if the app is killed while this screen is
    // up.
    store().flush();
    Utilities::playBackgroundMusic(kBackgroundMusic);
}

void TitleScreen::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // Waits for the end of the transition, so the native side keeps the previous screen's settings
    // while that screen can still be seen. TutorialScene makes the opposite share and rate call at
    // the same point.
    NativeBridge::getInstance().setBackgroundColor(kColor);
    NativeBridge::getInstance().setShareAndRateVisible(true);
}

// [SECTION] Buttons

void TitleScreen::goTo(Scene* scene) {
    if (leaving_) return;
    // A failed build leaves leaving_ clear, so the buttons keep working and the tap can be
    // repeated.
    if (!scene) {
        engine::log("title: the chosen screen could not be built; the title stays");
        return;
    }
    // A second tap during the slide would start another change: only the first counts.
    leaving_ = true;
    Director::getInstance().replaceScene(engine::TransitionSlideInR::create(kTransitionSeconds, scene));
}

void TitleScreen::didTapChallengeMode(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded || leaving_) return;
    Utilities::playButtonEffect();
    if (!LevelProgress::hasCompletedAllLevels(store(), StoredKeys::CAMPAIGN_KEY_PREFIX)) {
        goTo(SceneRoutes::shared().create(SceneRoute::SceneRouteCampaign));
        return;
    }
    // A second tap while the question is open must not stack another alert and lose the pointer to
    // the first.
    if (restartAlert_) return;
    // These two titles are shown as written, in every language.
    Button* yes = Utilities::createButton("YES", "res/fill-button-yellow.png");
    Button* no = Utilities::createButton("NO", "res/fill-button-dark-green.png");
    yes->addTouchEventListener([this](Widget* sender, TouchEventType t) { didTapYesToRestartCampaign(sender, t); });
    no->addTouchEventListener([this](Widget* sender, TouchEventType t) { didTapNoToRestartCampaign(sender, t); });
    restartAlert_ = AlertLayer::showAlert(
        tr("ALL LEVELS COMPLETED"),
        tr("You have completed all levels in the campaign mode. Would you like to start again from level 1?"),
        std::vector<Widget*>{yes, no}, this);
    restartAlert_->showWithAnimation(true);
}

void TitleScreen::didTapYesToRestartCampaign(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded || leaving_) return;
    Utilities::playButtonEffect();
    // Cleared before the campaign scene is created, so that scene is built from the cleared store.
    // The alert is not removed here; it goes away with this screen.
    LevelProgress::clearAllLevelsProgress(store(), StoredKeys::CAMPAIGN_KEY_PREFIX);
    goTo(SceneRoutes::shared().create(SceneRoute::SceneRouteCampaign));
}

void TitleScreen::didTapNoToRestartCampaign(Widget*, TouchEventType type) {
    // leaving_ is not tested, as closing the alert changes no scene.
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (restartAlert_) restartAlert_->removeFromParent();
    // Lets CAMPAIGN MODE ask again. Left set, the pointer would refer to a removed alert and block
    // the next one.
    restartAlert_ = nullptr;
}

void TitleScreen::didEndlessMode(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded || leaving_) return;
    Utilities::playButtonEffect();
    goTo(SceneRoutes::shared().create(SceneRoute::SceneRouteEndless));
}

void TitleScreen::didTutorialMode(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded || leaving_) return;
    Utilities::playButtonEffect();
    goTo(SceneRoutes::shared().createTutorial(""));
}

void TitleScreen::didGoldRushMode(Widget*, TouchEventType type) {
    // No button sound here: the gold rush or its alert makes its own.
    if (type != TouchEventType::TouchEventEnded || leaving_) return;
    // An empty source counts as ready. A result of 0 does not: it still opens the alert, which
    // then says less than a minute.
    const int seconds = cooldown_ ? cooldown_() : -1;
    if (seconds < 0) {
        goTo(SceneRoutes::shared().create(SceneRoute::SceneRouteGoldRush));
        return;
    }
    AlertLayer* alert = AlertLayer::showAlert(tr("MINING GOLD"), TitleScreenCooldown::message(seconds), nullptr, this);
    alert->showWithAnimation(true);
}
