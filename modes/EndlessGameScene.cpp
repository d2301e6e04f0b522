/*
 * Turns the campaign's screen into endless mode by overriding the hooks the base class calls for
 * its keys, level, level bar and missions. While scores are saved it notes whether this game has
 * beaten the stored best, and that note decides if the game over's button restarts at once or
 * opens the alert first. Both ways end in restartGame, which replaces the whole scene instead of
 * resetting this one.
 */
#include "modes/EndlessGameScene.h"

#include "core/StoredKeys.h"
#include "bridge/LocalizedString.h"
#include "bridge/SocialShare.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AlertLayer.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

SettingsStore& store() { return SettingsStore::getInstance(); }

int storedHighScore() { return store().getInt(StoredKeys::HIGH_SCORE_KEY, 0); }

}  // namespace

// [SECTION] Creation

Scene* EndlessGameScene::createScene() { return sceneHolding(create()); }

EndlessGameScene* EndlessGameScene::create() { return initialised(new EndlessGameScene()); }

// Null also when the scene holds a play screen of another mode, because the cast fails.
EndlessGameScene* EndlessGameScene::fromScene(Scene* scene) {
    return dynamic_cast<EndlessGameScene*>(HelloWorld::fromScene(scene));
}

bool EndlessGameScene::init() {
    // The flag is the campaign's (unprefixed) one; a campaign turn cut short left it set.
    store().setBool(StoredKeys::IS_TIMER_RUNNING_KEY, false);
    store().flush();
    return HelloWorld::init();
}

// [SECTION] Hooks

std::string EndlessGameScene::dataKeyPrefix() { return StoredKeys::ENDLESS_KEY_PREFIX; }
std::string EndlessGameScene::pageStringKey() { return StoredKeys::ENDLESS_PAGE_KEY; }
int EndlessGameScene::defaultLevel() { return kEndlessLevel; }
// No mission is ever reported as complete, so play is not ended by reaching a goal.
bool EndlessGameScene::checkMissionProgress(bool) { return false; }
void EndlessGameScene::showLevelBarHint(float) {}

std::string EndlessGameScene::levelBarText() {
    std::string text = LocalizedString::localizedString("ENDLESS MODE");
    const int best = storedHighScore();
    // With a stored best of 1200 the untranslated text reads "ENDLESS MODE | BEST : 1200"; with
    // none stored the score reads as 0 and the second part is left out.
    if (best > 0) text += std::string(" | ") + LocalizedString::localizedString("BEST") + " : " + std::to_string(best);
    return text;
}

void EndlessGameScene::setupLevelBar() {
    HelloWorld::setupLevelBar();
    // Set once, when the screen is built: a new best shows here from the next game on.
    if (!levelLabel) return;
    levelLabel->setString(levelBarText());
    levelLabel->setFontName(Utilities::biryaniFont());
    // The new text and font change the label's size, so the bar the base class laid out has to be
    // arranged again.
    relayOutLevelBar();
}

void EndlessGameScene::saveHighScoreIfNeeded() {
    // Compared before the base class runs, since after it has stored the new score the two would
    // be equal. With 500 stored, a score of 500 is no new best and 520 is. The flag is only ever
    // raised, so a later save that compares 520 with 520 does not lose it.
    if (storedHighScore() < model.score) newBestThisGame = true;
    HelloWorld::saveHighScoreIfNeeded();
}

void EndlessGameScene::restartGame() {
    if (isRestarting) return;
    // Level progress is not touched: endless has no level to reset.
    clearSavedGame();
    Scene* next = EndlessGameScene::createScene();
    if (!next) {
        engine::log("endless: a new game could not be built; the current one goes on");
        return;
    }
    // Set only once the next scene exists, so after a failed build the button can be tapped again.
    isRestarting = true;
    Director::getInstance().replaceScene(TransitionFlipX::create(1.f, next));
}

// [SECTION] A new best

void EndlessGameScene::didTapNewGame(GameOver*) {
    if (!newBestThisGame) {
        restartGame();
        return;
    }
    if (newBestAlert) return;  // a second tap on the game over's button
    ui::Button* share = Utilities::createButton("SHARE", "res/fill-button-yellow.png");
    share->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) { didTapShare(sender, type); });
    ui::Button* newGame = Utilities::createButton("NEW GAME", "res/fill-button-dark-green.png");
    newGame->addTouchEventListener(
        [this](ui::Widget* sender, ui::TouchEventType type) { didTapCancelShare(sender, type); });
    newBestAlert = AlertLayer::showAlert("NEW BEST", "Tell your friends that you just reached a new high score!",
                                         {share, newGame}, this);
    newBestAlert->showWithAnimation(true);
}

std::string EndlessGameScene::shareText() {
    // Uses the stored score, not the model's. With 520 stored it begins "Just reached new high
    // score 520 in Quonta!", followed by the tags and the store address.
    return kShareTextStart + std::to_string(storedHighScore()) + kShareTextMiddle + SocialShare::storePageAddress();
}

void EndlessGameScene::didTapShare(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    SocialShare::getInstance().share("", shareText());
}

void EndlessGameScene::didTapCancelShare(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // The alert is not removed here: it goes with this scene when the new one replaces it, and
    // isRestarting absorbs further taps during the one-second flip.
    restartGame();
}
