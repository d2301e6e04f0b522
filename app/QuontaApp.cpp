#include "app/QuontaApp.h"

#include "game/GameTile.h"
#include "game/HelloWorld.h"
#include "modes/EndlessGameScene.h"
#include "modes/GoldRushScene.h"
#include "screens/CreditsScene.h"
#include "screens/MenuLayer.h"
#include "screens/TitleScreen.h"
#include "screens/TutorialScene.h"
#include "ui/AlertLayer.h"
#include "ui/OptionsPanel.h"

#include <algorithm>

#include "core/EngineResourceReader.h"
#include "bridge/LocalizedString.h"
#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"

namespace {

// The design area and the screens the art is drawn for, in points.
constexpr float kDesignWidth = 320, kDesignHeight = 480;
constexpr float kSmallHeight = 960;
constexpr float kMediumWidth = 750, kMediumHeight = 1434;
constexpr float kLargeWidth = 1242, kLargeHeight = 2058;

constexpr char kBackgroundMusic[] = "res/backgroundmusic.wav";

}  // namespace

QuontaApp::QuontaApp(SceneRoutes routes) : routes_(std::move(routes)) { SceneRoutes::setShared(&routes_); }

QuontaApp::~QuontaApp() {
    if (&SceneRoutes::shared() == &routes_) SceneRoutes::setShared(nullptr);
    if (listensToTheStore_) engine::SettingsStore::getInstance().setReloadListener(nullptr);
}

engine::SurfaceAttributes QuontaApp::getSurfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    return attributes;
}

float QuontaApp::contentScaleFactorForFrame(float widthPixels, float heightPixels) {
    const float widthRatio = kMediumWidth / kDesignWidth;
    const float heightRatio = kMediumHeight / kDesignHeight;
    const bool wideForItsHeight = (heightPixels < kLargeHeight && widthPixels > kLargeWidth) ||
                                  (widthPixels > kMediumWidth && heightPixels < kSmallHeight);
    return wideForItsHeight ? std::max(widthRatio, heightRatio) : std::min(widthRatio, heightRatio);
}

SceneRoute QuontaApp::routeForLastPage(const std::string& lastPage) {
    if (lastPage == StoredKeys::ENDLESS_PAGE_KEY) return SceneRoute::SceneRouteEndless;
    if (lastPage == StoredKeys::CAMPAIGN_PAGE_KEY) return SceneRoute::SceneRouteCampaign;
    return SceneRoute::SceneRouteTitle;
}

bool QuontaApp::applicationDidFinishLaunching() {
    Utilities::preloadSoundEffects();
    connectLocalizedStrings();

    // The host has made the drawing surface and given the director its pixel size already.
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0f / 60);
    director.setDisplayStats(false);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    const engine::Size frame = director.getFrameSize();
    director.setContentScaleFactor(contentScaleFactorForFrame(frame.width, frame.height));

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const bool unread = store.hasUnreadFile();
    SceneRoute route = SceneRoute::SceneRouteTutorial;
    if (unread) {
        // The player's store is there but cannot be read yet (a full disk, another program
        // holding it): this is no first run, so nothing of one is written over it.
        route = SceneRoute::SceneRouteTitle;
    } else if (!store.getBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, false)) {
        store.setBool(StoredKeys::PLAY_SOUND_KEY, true);
        store.setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
        store.setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        // A failed flush keeps the values staged and retried by the next one; the game goes on.
        if (!store.flush()) engine::log("launch: the first-run settings are not on disk yet");
    } else {
        route = routeForLastPage(store.getString(StoredKeys::LAST_PAGE_KEY, ""));
    }

    // Every first scene but the tutorial shows tiles. A first launch leaves the sheet to the first
    // board, which reads it when it needs it, so the tutorial's first frame does not wait for it.
    if (route != SceneRoute::SceneRouteTutorial) GameTile::loadTileSheet();

    engine::Scene* scene = routes_.create(route);
    if (!scene) {
        engine::log("launch: no first scene could be built; register a scene or a fallback");
        return false;
    }
    if (director.getSceneCount() == 0) {
        director.runWithScene(scene);
    } else {
        // Building the first scene already started another one (a finished game moving on to its
        // closing scene): that one is what the player must see, so it stands.
        engine::log("launch: the first scene handed over to another while being built");
    }
    // The play screens start their own music; only the title screen relies on the launch for it.
    if (route == SceneRoute::SceneRouteTitle) Utilities::playBackgroundMusic(kBackgroundMusic);
    store.setReloadListener([this] { startAgainFromTheStore(); });
    listensToTheStore_ = true;
    if (unread) {
        AlertLayer* alert = AlertLayer::showAlert(
            LocalizedString::localizedString("PROGRESS NOT AVAILABLE"),
            LocalizedString::localizedString(
                "Your saved progress cannot be read just now. You can play, but nothing is saved until it can be read."),
            static_cast<AlertLayerDelegate*>(nullptr),
            director.getRunningScene() ? director.getRunningScene() : scene);
        if (alert) alert->showWithAnimation(true);
    }
    return true;
}

void QuontaApp::startAgainFromTheStore() {
    // Everything the running scene took from the store grew from defaults; the page the real
    // store names starts afresh from what it holds.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const SceneRoute route = store.getBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, false)
                                 ? routeForLastPage(store.getString(StoredKeys::LAST_PAGE_KEY, ""))
                                 : SceneRoute::SceneRouteTitle;
    engine::log("launch: the saved progress can be read at last; the game starts again from it");
    if (engine::Scene* scene = routes_.create(route)) engine::Director::getInstance().replaceScene(scene);
}

void QuontaApp::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void QuontaApp::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

std::unique_ptr<QuontaApp> makeQuontaApplication(SceneRoutes::Factory fallback) {
    SceneRoutes routes;
    // Each first scene is registered here as its layer lands; a route without one takes the
    // stand-ins of SceneRoutes (the campaign play screen serves them all for now).
    routes.set(SceneRoute::SceneRouteCampaign, [] { return HelloWorld::createScene(); });
    routes.set(SceneRoute::SceneRouteEndless, [] { return EndlessGameScene::createScene(); });
    routes.set(SceneRoute::SceneRouteGoldRush, [] { return GoldRushScene::createScene(); });
    routes.setTutorial([](const std::string& nextPage) { return TutorialScene::createSceneWithNextPage(nextPage); });
    routes.set(SceneRoute::SceneRouteCredits, [] { return CreditsScene::createScene(); });
    routes.setMenu([](const MenuOpening& opening) -> engine::Node* { return MenuLayer::create(opening); });
    routes.set(SceneRoute::SceneRouteTitle, [] { return TitleScreen::createScene(); });
    routes.setFallback(std::move(fallback));
    // The host's options panel (sound, music, credits) is built by the game's toolkit.
    OptionsPanel::install();
    return std::make_unique<QuontaApp>(std::move(routes));
}
