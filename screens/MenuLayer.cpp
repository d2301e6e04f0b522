/*
 * Builds a modal column of ten buttons and routes every tap to a handler of the menu. create()
 * makes the nodes with default fields and the overload then fills in the opening's values; the
 * handlers read those fields only when they run, so they may be set after init. The switch
 * handlers change the store and leave the titles alone: the StoredSwitch listener, held from
 * onEnter to onExit, rewrites them. The two scene changes share leaving_, which is set only once a
 * next scene exists, so a failed opening leaves the menu usable.
 */
#include "screens/MenuLayer.h"

#include "bridge/LocalizedString.h"
#include "bridge/SocialShare.h"
#include "core/SceneRoutes.h"
#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/ui/Button.h"
#include "game/EndGameConfirmLayer.h"
#include "game/MenuLayerDelegate.h"
#include "game/StatusRows.h"
#include "ui/MyVBox.h"
#include "ui/StoredSwitch.h"
#include "ui/Utilities.h"

using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Upper end of the level numbers whose confirmation shows the level: 1 and 13 do, while 0 and 14
// fall back to the score.
constexpr int kLastCampaignLevel = 13;

// A handler is called for other touch phases too; letting only the end through makes one press act
// once.
bool isTapEnd(TouchEventType type) { return type == TouchEventType::TouchEventEnded; }

}  // namespace

MenuLayer::MenuLayer() : LayerAppearAnimation(kBackdropColor) {}

MenuLayer::~MenuLayer() = default;

MenuLayer* MenuLayer::create() {
    auto* menu = new MenuLayer();
    menu->autorelease();
    // init always returns true, so its result is not tested. The menu is autoreleased: the caller
    // has to add it to a parent or retain it before the pool drains.
    menu->init();
    return menu;
}

MenuLayer* MenuLayer::create(const MenuOpening& opening) {
    MenuLayer* menu = create();
    menu->pageKey = opening.pageKey;
    menu->score = opening.score;
    // An opening without a level keeps the default number 0, which makes showAlertToRestart use
    // the score.
    if (opening.gameLevel) menu->gameLevel = *opening.gameLevel;
    menu->delegate = opening.delegate;
    menu->confirmDelegate = opening.confirmDelegate;
    return menu;
}

Button* MenuLayer::createButton(const std::string& title, const std::string& imageName) {
    Button* button = imageName.empty() ? Button::create() : Button::create(imageName);
    button->setTitleText(title);
    button->setTitleColor(engine::Color3B(255, 255, 255));
    // A long translation shrinks to the picture rather than spill over its edges.
    button->setTitleScaleToFit(true);
    return button;
}

// These title functions read the store at the moment of the call, so a title goes stale when its
// setting changes and has to be made again; retitleSwitches does that.
std::string MenuLayer::soundEffectSring() { return StoredSwitch::title("SOUND EFFECT", StoredKeys::PLAY_SOUND_KEY); }

std::string MenuLayer::backgroundMusicSring() {
    return StoredSwitch::title("MUSIC", StoredKeys::PLAY_BACKGROUND_MUSIC_KEY);
}

std::string MenuLayer::nightModeString() { return StoredSwitch::title("NIGHT MODE", StoredKeys::NIGHT_MODE_KEY); }

std::string MenuLayer::highContrastString() {
    return StoredSwitch::title("HIGH CONTRAST", StoredKeys::HIGH_CONTRAST_KEY);
}

// [SECTION] Building

bool MenuLayer::init() {
    setOpacity(0);
    Utilities::swallowTouchesAsModal(this);

    using Handler = void (MenuLayer::*)(Widget*, TouchEventType);
    // The buttons are children of this menu, so `this` outlives every call.
    auto make = [this](const std::string& title, const char* image, Handler handler) {
        Button* button = createButton(title, image);
        // The member pointer is captured by value, so one lambda shape serves all ten handlers and
        // the listener does not depend on the locals of init.
        button->addTouchEventListener([this, handler](Widget* sender, TouchEventType type) {
            (this->*handler)(sender, type);
        });
        return button;
    };
    constexpr const char* kLine = "res/fill-button-green-bottom-line.png";
    Button* cont = make(tr("CONTINUE PLAYING"), "res/fill-button-dark-green.png", &MenuLayer::didTapContinue);
    Button* newGame = make(tr("START NEW GAME"), "res/fill-button-red.png", &MenuLayer::didTapEndGame);
    Button* tutorial = make(tr("TUTORIAL"), kLine, &MenuLayer::didTapTutorial);
    Button* title = make(tr("TITLE SCREEN"), kLine, &MenuLayer::didTapTitleScreen);
    Button* share = make(tr("SHARE TO FRIENDS"), "res/fill-button-green.png", &MenuLayer::didTapShare);
    Button* coins = make(tr("ABOUT COINS"), kLine, &MenuLayer::didTapEarnCoins);
    Button* sound = make(soundEffectSring(), kLine, &MenuLayer::didTapSoundEffect);
    Button* music = make(backgroundMusicSring(), kLine, &MenuLayer::didTapBackgroundMusic);
    Button* night = make(nightModeString(), kLine, &MenuLayer::didTapNightMode);
    Button* contrast = make(highContrastString(), kLine, &MenuLayer::didTapHighContrast);
    // Only the switches need to be remembered: their titles change after building, those of the
    // other six do not.
    soundButton_ = sound;
    musicButton_ = music;
    nightButton_ = night;
    contrastButton_ = contrast;

    panel_ = MyVBox::create();
    panel_->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::BackGroundColorSolid);
    panel_->setBackGroundColor(kPanelColor);
    panel_->spacing = 0.f;
    panel_->alignment = MyVBox::AlignmentCenter;
    // This list, not the order in which the buttons were made above, sets the order on screen, and
    // getButtons returns the same order.
    for (Button* button : {title, night, contrast, sound, music, tutorial, coins, share, cont, newGame}) {
        panel_->addNode(button);
    }
    // The panel takes its size from its nodes here, so this comes after the last addNode and
    // before the height is read for the scale below.
    panel_->hugContents();
    addChild(panel_);
    // With the anchor in the middle, the panel stays centred when it is scaled down.
    panel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    panel_->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    // Ten buttons nearly fill the design height: a shorter screen shrinks the panel to fit.
    const float visible = engine::Director::getInstance().getVisibleSize().height;
    const float tall = panel_->getContentSize().height;
    // A panel 600 tall on a visible height of 480 gets the scale 0.8; one that fits keeps its full
    // size. The second test keeps the division defined.
    if (tall > visible && tall > 0) panel_->setScale(visible / tall);
    return true;
}

void MenuLayer::onEnter() {
    LayerAppearAnimation::onEnter();
    // Every switch, tapped here or turned in the options panel over the menu, is retitled here.
    StoredSwitch::listen(this, [this](const std::string&, bool) { retitleSwitches(); });
}

void MenuLayer::onExit() {
    // The listener captures this menu, so it must not stay registered once the menu is off the
    // stage.
    StoredSwitch::stopListening(this);
    LayerAppearAnimation::onExit();
}

// Rewrites all four titles whichever switch changed. The listener can therefore ignore the key and
// the value it is given, and the store stays the one source of the state.
void MenuLayer::retitleSwitches() {
    StoredSwitch::retitle(soundButton_, soundEffectSring());
    StoredSwitch::retitle(musicButton_, backgroundMusicSring());
    StoredSwitch::retitle(nightButton_, nightModeString());
    StoredSwitch::retitle(contrastButton_, highContrastString());
}

std::vector<Button*> MenuLayer::getButtons() const {
    std::vector<Button*> buttons;
    for (const auto& node : panel_->getNodes())
        if (auto* button = dynamic_cast<Button*>(node.get())) buttons.push_back(button);
    return buttons;
}

// [SECTION] Handlers

void MenuLayer::didTapContinue(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    // The menu lives until the frame ends, so returning through its button is safe.
    removeFromParent();
}

void MenuLayer::didTapEndGame(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    showAlertToRestart();
}

// The kept reference holds a closed confirmation in memory, so its parent can still be asked for.
// A parent other than this menu, or none, means the question has gone and a new one may open.
void MenuLayer::showAlertToRestart() {
    // One question at a time: a second tap on START NEW GAME never stacks a second one.
    if (confirmation_ && confirmation_->getParent() == this) return;
    EndGameConfirmLayer* confirm = EndGameConfirmLayer::create("");
    if (gameLevel.levelNumber >= 1 && gameLevel.levelNumber <= kLastCampaignLevel) {
        confirm->setGameLevel(gameLevel);
    } else {
        confirm->setCurrentScore(score);
    }
    confirm->setDelegate(confirmDelegate);
    addChild(confirm, kConfirmZOrder);
    confirm->showWithAnimation(true);
    // Replaces the reference to an earlier, closed confirmation, which is let go here.
    confirmation_ = engine::RefPtr<EndGameConfirmLayer>(confirm);
}

void MenuLayer::flipTo(engine::Scene* next, const char* what) {
    if (!next) {
        engine::log("menu: the %s could not be opened; the menu stays", what);
        return;
    }
    // Set after the null test, so a scene that could not be made does not block later taps. It is
    // never cleared.
    leaving_ = true;
    engine::Director::getInstance().replaceScene(engine::TransitionFlipX::create(kFlipSeconds, next));
}

void MenuLayer::didTapTutorial(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    // Tested before the next scene is made, so a tap during the flip builds nothing, though its
    // click still sounds.
    if (leaving_) return;
    flipTo(SceneRoutes::shared().createTutorial(pageKey), "tutorial");
}

void MenuLayer::didTapTitleScreen(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    if (leaving_) return;
    flipTo(SceneRoutes::shared().create(SceneRoute::SceneRouteTitle), "title screen");
}

void MenuLayer::didTapShare(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    // The share text ends in a space, so the store address can follow it directly.
    SocialShare::getInstance().share(Utilities::fullPathForFileName(kSharePicture),
                                     std::string(kShareText) + SocialShare::storePageAddress());
}

void MenuLayer::didTapEarnCoins(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    Utilities::playButtonEffect();
    StatusRows::showHowToEarnCoinsAlert(this, nullptr);  // OK closes it, over the menu
}

// The new title comes through the listener set in onEnter, which hears the toggle; the same holds
// for the other three switch handlers.
void MenuLayer::didTapSoundEffect(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    StoredSwitch::toggle(StoredKeys::PLAY_SOUND_KEY);
    Utilities::playButtonEffect();  // heard only when sound is now on
}

void MenuLayer::didTapBackgroundMusic(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    StoredSwitch::toggleMusic(kBackgroundMusic);
    Utilities::playButtonEffect();
}

void MenuLayer::didTapNightMode(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    // toggle returns the new state, so the delegate hears the value just stored. The delegate is
    // null by default, hence the test.
    const bool on = StoredSwitch::toggle(StoredKeys::NIGHT_MODE_KEY);
    if (delegate) delegate->didToggleNightMode(on);
    Utilities::playButtonEffect();
}

void MenuLayer::didTapHighContrast(Widget*, TouchEventType type) {
    if (!isTapEnd(type)) return;
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);  // the play screen redraws as it hears it
    Utilities::playButtonEffect();
}
