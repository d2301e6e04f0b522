// The play screen's skeleton: creation, the initialisation sequence, entering and leaving the
// screen, the back key, the saved game, the end of the game and the restart.

#include "game/HelloWorld.h"

#include "ui/StoredSwitch.h"

#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "campaign/LevelProgress.h"
#include "game/GameEndScene.h"
#include "game/GameOver.h"
#include "game/SavedGame.h"
#include "ui/AlertLayer.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"

using namespace engine;

namespace {

constexpr float kFirstTopMargin = 40.f;
constexpr float kSideInset = 15.f;  // each side of the score row
constexpr float kSmallFrameHeight = 860.f;  // pixels; frames up to this get the tighter spacing

constexpr char kGameOverSound[] = "res/gameover.mp3";
constexpr char kBackgroundMusic[] = "res/backgroundmusic.wav";

SettingsStore& store() { return SettingsStore::getInstance(); }

}  // namespace

HelloWorld::HelloWorld() : LayerColor(kDayColor, Director::getInstance().getWinSize()) {}

HelloWorld::~HelloWorld() {
    // The touch listener has a fixed priority, so the dispatcher would keep calling it after the
    // screen is gone; the keyboard listener goes with the screen's node.
    removeEvents();
    StoredSwitch::stopListening(this);
}

// [SECTION] Creation

Scene* HelloWorld::createScene() { return sceneHolding(create()); }

HelloWorld* HelloWorld::create() { return initialised(new HelloWorld()); }

Scene* HelloWorld::sceneHolding(HelloWorld* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::fromScene(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
    }
    return nullptr;
}

bool HelloWorld::init() {
    StatusRows::paintBackground(this, isNightMode());

    setupGameLevel();
    GameTile::setHighContrast(store().getBool(StoredKeys::HIGH_CONTRAST_KEY, false));

    Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    verticalBox = MyVBox::create();
    addChild(verticalBox, 1);
    verticalBox->firstTopMargin = kFirstTopMargin;
    verticalBox->spacing = verticalSpacing();
    verticalBox->setContentSize(visible);
    verticalBox->setPosition(origin);

    setupGoldAndSilverBox();
    setupTurnsAndScoreBox();
    runningTotalLabel = addUserTotalLabel();
    scoreRow = setupScoreRow(visible.width - 2 * kSideInset);
    boardLayout = setupBoard();
    progressBar = addLoadingBar();
    bottomButtonsRow = setupBottomButtonsRow();

    if (scoreRow) verticalBox->addNode(scoreRow);
    if (progressBar) verticalBox->addNode(progressBar);
    if (boardLayout) verticalBox->addNode(boardLayout);
    if (bottomButtonsRow) {
        verticalBox->addNode(bottomButtonsRow);
        bottomButtonsRow->updateLayout();
    }
    // Place the rows now, so what is converted to world points below (the combo label, the
    // "TAP ME" label, touches in the first frame) sees the final layout.
    verticalBox->forceDoLayout();

    setupLevelBar();
    paintStatusLabels();
    setScoreWithScore(model.score);
    addEvents();
    schedule([this](float dt) { showLevelBarHint(dt); }, 3.f, 1, 2.f, "showLevelBarHint");
    checkGameState(true);
    return true;
}

// [SECTION] Entering and leaving

void HelloWorld::onEnter() {
    LayerColor::onEnter();
    store().setString(StoredKeys::LAST_PAGE_KEY, pageStringKey());
    store().flush();
    Utilities::playBackgroundMusic(backgroundMusic());
    // The high-contrast switch (options panel or menu) redraws the board at once. The screen
    // listens until it is destroyed: under the gacha it is off stage and must still hear it.
    StoredSwitch::listen(this, [this](const std::string& key, bool on) {
        if (key == StoredKeys::HIGH_CONTRAST_KEY) applyHighContrast(on);
    });
}

void HelloWorld::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    const Color3B c = getColor();
    NativeBridge::getInstance().setBackgroundColor(Color4B(c, 255));
    NativeBridge::getInstance().setShareAndRateVisible(false);
}

void HelloWorld::onExitTransitionDidStart() {
    LayerColor::onExitTransitionDidStart();
    removeEvents();
}

void HelloWorld::keyReleased(KeyCode key) {
    if (key != KeyCode::KeyBack) return;
    // The game was saved after the last turn. Ending the director stops the host's loop, which
    // then leaves the program with status 0; exiting from inside this callback would tear the
    // scene down under the dispatcher.
    Director::getInstance().end();
}

// [SECTION] Hooks of the mode

std::string HelloWorld::dataKeyPrefix() { return StoredKeys::CAMPAIGN_KEY_PREFIX; }
int HelloWorld::defaultLevel() { return 1; }
int HelloWorld::defaultTurnDuration() { return 5; }
std::string HelloWorld::pageStringKey() { return StoredKeys::CAMPAIGN_PAGE_KEY; }
std::string HelloWorld::backgroundMusic() { return kBackgroundMusic; }
std::string HelloWorld::selectedTileName() { return ""; }
bool HelloWorld::isNightMode() { return store().getBool(StoredKeys::NIGHT_MODE_KEY, false); }

float HelloWorld::verticalSpacing() {
    return Director::getInstance().getFrameSize().height <= kSmallFrameHeight ? 7.f : 9.f;
}

std::string HelloWorld::prefixed(const char* key) { return StoredKeys::prefixedKey(dataKeyPrefix(), key); }

// [SECTION] Saved game

void HelloWorld::setupGameLevel() {
    loadGame(&model.board, &model.score, &model.turns, model.gameLevel, &model.goldCount, &model.silverCount);
    storesItsGame = true;
}

void HelloWorld::loadGame(Board* boardOut, int* scoreOut, int* turnsOut, std::unique_ptr<GameLevel>& level,
                          int* gold, int* silver) {
    LoadedGame loaded = SavedGame(store(), dataKeyPrefix()).load(defaultLevel());
    if (loaded.board && boardOut) *boardOut = *loaded.board;
    if (scoreOut) *scoreOut = loaded.score;
    if (turnsOut) *turnsOut = loaded.turns;
    if (gold) *gold = loaded.gold;
    if (silver) *silver = loaded.silver;
    level = std::make_unique<GameLevel>(std::move(loaded.level));
}

void HelloWorld::saveGame(const Board& cells, int points, int turnCount, const GameLevel* level, int gold,
                          int silver) {
    const GameLevel fallback(defaultLevel());
    if (!SavedGame(store(), dataKeyPrefix()).save(cells, points, turnCount, level ? *level : fallback, gold, silver)) {
        engine::log("play: the game is not on disk yet; the store retries at its next flush");
    }
}

void HelloWorld::clearSavedGame() { SavedGame(store(), dataKeyPrefix()).clear(); }

// [SECTION] The state of the game

bool HelloWorld::checkGameState(bool checkForGameOver) {
    if (checkMissionProgress(true)) return true;
    if (checkForGameOver) return checkGameOver();
    return true;
}

bool HelloWorld::checkGameOver() {
    if (!canStillPlay()) {
        // One end per game, however often it is asked: a second overlay would stack on the first.
        if (!model.isGameOver && !isScheduled("beforeShowGameOver")) {
            scheduleOnce([this](float dt) { beforeShowGameOver(dt); }, 0.1f, "beforeShowGameOver");
        }
        return false;
    }
    model.isGameOver = false;
    const std::string coinsInfo = prefixed(StoredKeys::HAS_SEEN_EARN_COINS_INFO);
    if (!store().getBool(coinsInfo, false)) {
        store().setBool(coinsInfo, true);
        store().flush();
        didTapGoldAndSilverCoin(nullptr, ui::TouchEventType::TouchEventEnded);
    } else if (model.gameLevel && LevelProgress::takeFirstTimeGoals(store(), dataKeyPrefix(), model.gameLevel->levelNumber)) {
        didTapLevelBar(nullptr, ui::TouchEventType::TouchEventEnded);
    }
    return true;
}

void HelloWorld::beforeShowGameOver(float) {
    unschedule("beforeShowGameOver");
    model.isGameOver = true;
    showGameOver(model.score);
}

void HelloWorld::showGameOver(int points) {
    saveHighScoreIfNeeded();
    Utilities::playSoundEffect(kGameOverSound);
    // The board stays as it is under the overlay and touch on it stays off.
    GameOver* overlay = GameOver::create();
    if (!overlay) return;
    overlay->setDelegate(this);
    overlay->setScoreAndLevel(points, model.turns, model.gameLevel ? *model.gameLevel : GameLevel(defaultLevel()));
    addChild(overlay, kOverlayZOrder);
    overlay->showWithAnimation(true);
}

void HelloWorld::showGameEndScene(float) {
    unschedule("showGameEndScene");
    model.gameLevel = std::make_unique<GameLevel>(kEndlessLevel);
    resetGameLevelProgress(model.gameLevel.get());
    clearSavedGame();
    NativeBridge::getInstance().didReachMaxLevel();
    Scene* end = GameEndScene::createScene();
    if (end) Director::getInstance().replaceScene(TransitionFade::create(1.f, end));
}

void HelloWorld::didTapOkButton(AlertLayer* alert) {
    if (alert) alert->removeFromParent();
    checkGameOver();
}

void HelloWorld::didTapNewGame(GameOver*) { startNewGame(); }

void HelloWorld::didTapEndGame(EndGameConfirmLayer*) { startNewGame(); }

void HelloWorld::startNewGame() {
    if (model.gameLevel && isCampaignLevelComplete(*model.gameLevel))
        model.gameLevel = std::make_unique<GameLevel>(model.gameLevel->levelNumber + 1);
    restartGame();
}

void HelloWorld::restartGame() {
    resetGameLevelProgress(model.gameLevel.get());
    clearSavedGame();
    Scene* next = HelloWorld::createScene();
    if (!next) {
        engine::log("play: a new game could not be built; the current one goes on");
        return;
    }
    Director::getInstance().replaceScene(TransitionFlipX::create(1.f, next));
}
