// The rows around the board: the score row (turns and score, running total, coins), the progress
// bar, the side buttons, the level bar with the level's progress, and the stored counters behind
// them (coins, high score, level progress, night mode).

#include "game/HelloWorld.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "core/SceneRoutes.h"
#include "core/Counters.h"
#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "campaign/LevelProgress.h"
#include "campaign/MissionCatalogue.h"
#include "campaign/MissionLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "game/StatusRows.h"
#include "ui/MyHBox.h"
#include "ui/LayerAppearAnimation.h"
#include "ui/MyVBox.h"

using namespace engine;

namespace {

// Matches the light blue that paintRunningTotal() gives a total other than 9 in the normal look.
// If the two drift apart, the label changes shade the first time it is repainted.
constexpr Color4B kRunningTotalColor{135, 179, 233, 255};
constexpr int kRunningTotalFontSize = 40;

constexpr float kLevelBarHeight = 30.f;

constexpr char kCoinSound[] = "res/coin.mp3";
constexpr char kMissionSound[] = "res/mission.mp3";
constexpr char kLevelCompletedSound[] = "res/levelcompleted.mp3";
// Passed to localizedString() as it stands, so an edit here also changes what is looked up.
// showLevelBarHint() compares the label with the localised result, not with this text.
constexpr char kLevelBarHintText[] = "Tap here to see goals to complete this level.";

SettingsStore& store() { return SettingsStore::getInstance(); }

}  // namespace

// [SECTION] Labels and the progress bar

ui::Text* HelloWorld::addScoreLabel() { return StatusRows::addScoreLabel(); }

ui::Text* HelloWorld::addScoreTitleLabel() { return StatusRows::addScoreTitleLabel(); }

// Starts at "0" in the normal colour whatever the contrast setting; paintRunningTotal() is what
// later picks green, black or white for it.
ui::Text* HelloWorld::addUserTotalLabel() {
    ui::Text* label = ui::Text::create("0", Utilities::normalFont(), kRunningTotalFontSize);
    label->setTextColor(kRunningTotalColor);
    return label;
}

ui::LoadingBar* HelloWorld::addLoadingBar() {
    ui::LoadingBar* bar = ui::LoadingBar::create("res/progress-bar.png", 100.f);
    if (bar) bar->setPercent(100.f);
    return bar;
}

// [SECTION] Score row

void HelloWorld::setupTurnsAndScoreBox() {
    // The box and its labels are made in one go and kept as members, because later updates reach
    // into them: setScoreWithScore() resizes the line and the box, and paintStatusLabels()
    // recolours the texts.
    const StatusRows::TurnsAndScoreBox parts = StatusRows::makeTurnsAndScoreBox(model.score, model.turns);
    turnsAndScoreBox = parts.box;
    scoreLine = parts.scoreLine;
    turnsLine = parts.turnsLine;
    scoreTitleLabel = parts.scoreTitle;
    turnsTitleLabel = parts.turnsTitle;
    scoreValueLabel = parts.scoreValue;
    turnsValueLabel = parts.turnsValue;
}

void HelloWorld::setupGoldAndSilverBox() {
    // No handler of its own: the screen's touch listener routes taps on the box.
    const StatusRows::CoinBox parts = StatusRows::makeCoinBox(model.goldCount, model.silverCount);
    // These pointers are handed together to StatusRows::showCount() whenever a coin count changes,
    // so they have to come from the same CoinBox.
    coinBox = parts.box;
    goldLine = parts.goldLine;
    silverLine = parts.silverLine;
    goldLabel = parts.goldLabel;
    silverLabel = parts.silverLabel;
    goldImage = parts.goldImage;
    silverImage = parts.silverImage;
}

// Only arranges parts that exist already: the turns and score box, the running total and the coin
// box must be set before this is called.
MyHBox* HelloWorld::setupScoreRow(float width) {
    return StatusRows::makeScoreRow(width, turnsAndScoreBox, runningTotalLabel, coinBox);
}

Node* HelloWorld::getCoinBox() const { return coinBox; }

ui::Layout* HelloWorld::getLevelBar() const { return levelBar; }

// Changes the display only; model.score stays as it is and nothing is stored.
void HelloWorld::setScoreWithScore(int points) {
    if (!scoreValueLabel) return;
    scoreValueLabel->setString(std::to_string(points));
    // The inner line is fitted before the box around it, since the box takes its size from what it
    // holds.
    if (scoreLine) scoreLine->hugContents(true);
    if (turnsAndScoreBox) turnsAndScoreBox->hugContents();
    // The score holds at its largest for a moment, unlike the coin counts.
    scoreValueLabel->stopAllActions();
    // An animation stopped halfway leaves the label at some scale between 1 and 1.3. Starting
    // again from 1 gives quick successive scores the same full 0.3 s pulse.
    scoreValueLabel->setScale(1.f);
    scoreValueLabel->runAction(
        Sequence::create({ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.f)}));
}

// [SECTION] Coins

void HelloWorld::setGoldWithCount(int gold) {
    // When showCount() returns false the method ends here, so no sound plays and goldTakenThisTurn
    // keeps its value for a later call.
    if (!goldLabel || !StatusRows::showCount(goldLabel, goldImage, goldLine, coinBox, gold)) return;
    if (model.goldTakenThisTurn) {
        // Cleared before the sound, so one pickup is heard once even if the count is set again in
        // the same turn.
        model.goldTakenThisTurn = false;
        Utilities::playSoundEffect(kCoinSound);
    }
}

void HelloWorld::setSilverWithCount(int silver) {
    if (silverLabel) StatusRows::showCount(silverLabel, silverImage, silverLine, coinBox, silver);
}

// Writes the absolute count, not a difference. The flush also commits whatever was staged in the
// store before it, which is how didGacha() saves the won item and its payment together.
void HelloWorld::saveGold(int gold) {
    store().setInt(StoredKeys::NUM_OF_STARS_KEY, gold);
    store().flush();
}

void HelloWorld::saveSilver(int silver) {
    store().setInt(StoredKeys::NUM_OF_SILVERS_KEY, silver);
    store().flush();
}

// Works on the stored count, not on model.silverCount, and returns the new total. Neither the
// model nor the label is updated here, so a caller that shows the coins has to pass the result on.
int HelloWorld::incrementSilversCount(int count) {
    const int stored = stageSilversCount(count);
    store().flush();
    return stored;
}

// Same sum as incrementSilversCount() but without the flush, so a caller can put other values
// beside it and commit them all at once. A missing key counts as 0, and the stored number is
// clamped before count is added.
int HelloWorld::stageSilversCount(int count) {
    const int stored = Counters::added(Counters::clamped(store().getInt(StoredKeys::NUM_OF_SILVERS_KEY, 0)), count);
    store().setInt(StoredKeys::NUM_OF_SILVERS_KEY, stored);
    return stored;
}

int HelloWorld::decrementSilversCount(int count) { return incrementSilversCount(-count); }

void HelloWorld::saveHighScoreIfNeeded() {
    // Strictly less: equalling the record writes nothing, and with no record stored a score of 0
    // is not saved either.
    if (store().getInt(StoredKeys::HIGH_SCORE_KEY, 0) < model.score) {
        store().setInt(StoredKeys::HIGH_SCORE_KEY, model.score);
        store().flush();
    }
}

void HelloWorld::didTapGoldAndSilverCoin(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // The click has sounded by now in any case; the alert opens only between turns, so it cannot
    // cover a turn in progress.
    if (model.isBetweenTurns) StatusRows::showHowToEarnCoinsAlert(this, this);
}

// [SECTION] Side buttons

MyHBox* HelloWorld::setupBottomButtonsRow() {
    // Turns a member function into a button callback. The lambdas hold a bare this, so the buttons
    // must not outlive the screen.
    auto forward = [this](void (HelloWorld::*handler)(ui::Widget*, ui::TouchEventType)) {
        return [this, handler](ui::Widget* sender, ui::TouchEventType type) { (this->*handler)(sender, type); };
    };
    // The row is as wide as the board, so the board layout has to be built first; without it the
    // width passed on is 0.
    const float boardWidth = boardLayout ? boardLayout->getContentSize().width : 0.f;
    return StatusRows::makeBottomButtonsRow(boardWidth, forward(&HelloWorld::didTapMenuScreenButton),
                                            forward(&HelloWorld::didTapHintButton),
                                            forward(&HelloWorld::didTapItemsButton))
        .row;
}

void HelloWorld::didTapHintButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // useItem() clears isBetweenTurns while tiles move, so a hint asked for then is ignored, not
    // queued.
    if (model.isBetweenTurns) continueShowingHint();
}

void HelloWorld::didTapMenuScreenButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (model.isBetweenTurns) showMenuScreen();
}

// Passes the menu what it needs from this screen. The level goes over as a plain pointer that the
// model still owns, and it is null in a mode without a level.
void HelloWorld::showMenuScreen() {
    MenuOpening opening;
    opening.pageKey = pageStringKey();
    opening.score = model.score;
    opening.gameLevel = model.gameLevel.get();
    opening.delegate = this;
    opening.confirmDelegate = this;
    // The menu sits above the play screen's layer, so the route table builds it.
    auto* menu = dynamic_cast<LayerAppearAnimation*>(SceneRoutes::shared().createMenu(opening));
    if (!menu) return;  // the table logged why
    addChild(menu, kOverlayZOrder);
    menu->showWithAnimation(true);
}

void HelloWorld::didToggleNightMode(bool on) {
    store().setBool(StoredKeys::NIGHT_MODE_KEY, on);
    store().flush();
    // The background has to change before the two paint calls below, because they read getColor()
    // to choose black or white ink.
    StatusRows::paintBackground(this, on);
    // High-contrast text takes the ink of the new background.
    paintRunningTotal();
    paintStatusLabels();
}

// [SECTION] Level bar and progress

bool HelloWorld::isCampaignLevelComplete(const GameLevel& level) { return level.isComplete(); }

std::string HelloWorld::levelTitle(int levelNumber) { return GameLevel::titleFor(levelNumber); }

// The mission's enum value becomes part of the stored key, so renumbering the enum would cut
// players off from their saved progress.
std::string HelloWorld::missionKey(int levelNumber, MissionIdentifier mission) {
    return StoredKeys::missionProgressKey(dataKeyPrefix(), static_cast<int>(mission), levelNumber);
}

void HelloWorld::relayOutLevelBar() {
    // The label's width changes with its text: it is centred again and the arrow follows it.
    if (levelArrow && levelLabel) {
        const Size label = levelLabel->getContentSize();
        // The arrow is a child of the label, so this is in the label's own coordinates: a label
        // 120 wide and 12 high puts it at (125, 6), 5 to the right of the text and halfway up.
        levelArrow->setPosition(label.width + 5, label.height * 0.5f);
    }
    if (!levelBar) return;
    levelBar->updateLayout();
    levelBar->forceDoLayout();
}

void HelloWorld::setupLevelBar() {
    // A mode without a level (gold rush) gets a bare bar: no title, no arrow, no tap.
    const int number = model.gameLevel ? model.gameLevel->levelNumber : 0;
    // Without a level, number is 0 only as a filler; the pointer test in front keeps it from being
    // judged as a real level number.
    const bool isCampaignLevel = model.gameLevel && GameLevel::isCampaignLevel(number);
    const std::string text = !model.gameLevel        ? std::string()
                             : !isCampaignLevel ? LocalizedString::localizedString("ENDLESS MODE")
                                                : levelTitle(number);
    levelLabel = ui::Text::create(text, Utilities::normalFont(), 10);
    levelLabel->setTextColor(StatusRows::kLevelTextColor);
    if (isCampaignLevel) {
        if (Sprite* arrow = Sprite::create("res/right-arrow.png")) {
            levelArrow = arrow;
            arrow->setScale(0.8f);
            arrow->setAnchorPoint(Vec2(0, 0.5f));
            const Size label = levelLabel->getContentSize();
            arrow->setPosition(label.width + 5, label.height * 0.5f);
            levelLabel->addChild(arrow);
        }
    }
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    levelBar = MyVBox::create();
    levelBar->firstTopMargin = 10;
    levelBar->setBackGroundColorType(ui::Layout::BackGroundColorType::BackGroundColorSolid);
    levelBar->setBackGroundColor(StatusRows::kLevelBarColor);
    levelBar->setContentSize(Size(visible.width, kLevelBarHeight));
    levelBar->setAnchorPoint(Vec2(0.5f, 1.f));
    // The anchor is the middle of the top edge, so the bar hangs from the top of the visible area.
    // With origin (0, 20) and a visible size of 320 by 480 it is placed at (160, 500).
    levelBar->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height);
    levelBar->addNode(levelLabel);
    // Comes after addNode(), so the layout pass already includes the label.
    relayOutLevelBar();
    levelBar->setName("level-bar");  // what scripts press to open the goals
    levelBar->setTouchEnabled(true);
    if (isCampaignLevel) {
        levelBar->addTouchEventListener(
            [this](ui::Widget* sender, ui::TouchEventType type) { didTapLevelBar(sender, type); });
    }
    addChild(levelBar, 1);
}

// Brings the bar's text up to date and handles a finished level. Returns true when the level's end
// takes over, by the congratulation overlay or the closing scene, and false when play simply goes
// on. Modes outside the campaign leave at once with false.
bool HelloWorld::checkMissionProgress(bool animate) {
    if (!model.gameLevel || !GameLevel::isCampaignLevel(model.gameLevel->levelNumber)) return false;
    const GameLevel& level = *model.gameLevel;
    const std::string text = level.progressText();
    // Unchanged progress neither lays the bar out again nor flashes. A hint standing in the label
    // also differs from the progress text, so it is replaced here.
    if (levelLabel && levelLabel->getString() != text) {
        levelLabel->setString(text);
        relayOutLevelBar();
        if (animate && levelBar) {
            levelBar->setBackGroundColor(StatusRows::kLevelBarFlashColor);
            // The label swells to 1.5 and back in 0.2 s, and only then does the callback return
            // the bar to its normal colour.
            levelLabel->runAction(Sequence::create({ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.1f, 1.f),
                                                    CallFunc::create([this] {
                                                        if (levelBar) levelBar->setBackGroundColor(StatusRows::kLevelBarColor);
                                                    })}));
        }
    }
    if (level.isComplete()) {
        if (level.levelNumber == kLastCampaignLevel) {
            // Never from inside the screen's own creation: the closing scene replaces this one
            // once it runs.
            if (!isScheduled("showGameEndScene")) {
                // A delay of 0 runs it on a coming scheduler update instead of inside this call.
                // The isScheduled() test keeps repeated checks from queuing it twice. The last
                // level leaves before the reward code below, so it pays no coins here.
                scheduleOnce([this](float dt) { showGameEndScene(dt); }, 0.f, "showGameEndScene");
            }
            return true;
        }
        // The paid flag and the gold it pays commit together, so a process killed in between
        // never keeps the flag without the coins.
        const std::optional<int> paid = LevelProgress::claimLevelReward(store(), dataKeyPrefix(), level, model.goldCount);
        if (!paid) {
            // Paid before (the campaign was replayed): no overlay opens, so the game goes on and
            // ends as any other would.
            return false;
        }
        Utilities::playSoundEffect(kLevelCompletedSound);
        // The claim returns the new total, not the amount added, so it replaces the count. No
        // saveGold() is needed because the claim has stored it.
        model.goldCount = *paid;
        setGoldWithCount(model.goldCount);
        EndGameConfirmLayer* overlay =
            EndGameConfirmLayer::create("level-" + std::to_string(level.levelNumber) + "-completed.jpg");
        // The coins are paid and shown by this point, so a missing overlay costs only the message;
        // false lets the game continue.
        if (!overlay) return false;
        overlay->setCelebratory(true);
        overlay->setDelegate(this);
        overlay->setText(level.title + " COMPLETED\n\nCongratulations! Here are " +
                         std::to_string(LevelProgress::kLevelReward) + " gold coins for you!");
        addChild(overlay, kOverlayZOrder);
        overlay->showWithAnimation(true);
        return true;
    }
    // Reached only while the level is still incomplete, so this sound never plays over the
    // level-completed one.
    if (model.missionAchievedThisTurn) {
        model.missionAchievedThisTurn = false;
        Utilities::playSoundEffect(kMissionSound);
    }
    return false;
}

// Works as a toggle: one call shows the hint, and the next finds it in the label and puts the
// progress back. If a progress change has replaced the hint in between, the next call shows the
// hint again.
void HelloWorld::showLevelBarHint(float) {
    if (!model.gameLevel || !GameLevel::isCampaignLevel(model.gameLevel->levelNumber) || !levelLabel) return;
    const std::string hint = LocalizedString::localizedString(kLevelBarHintText);
    if (levelLabel->getString() == hint) {
        // Passing false restores the text without the flash, since no progress was made.
        checkMissionProgress(false);
        return;
    }
    levelLabel->setString(hint);
    relayOutLevelBar();
}

void HelloWorld::didTapLevelBar(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (!model.isBetweenTurns || !model.gameLevel || !GameLevel::isCampaignLevel(model.gameLevel->levelNumber)) return;
    MissionLayer* goals = MissionLayer::create();
    goals->setGameLevel(*model.gameLevel);
    goals->setDelegate(this);
    goals->setCurrentScore(model.score);
    // The goals layer gets a way to build its confirmation when it needs one, supplying the
    // delegate and points itself. The lambda captures nothing, so it does not depend on this
    // screen, and it returns null if the layer cannot be created.
    goals->setConfirmationFactory([](EndGameConfirmLayerCallback* delegate, int points) -> LayerAppearAnimation* {
        EndGameConfirmLayer* confirm = EndGameConfirmLayer::create("");
        if (!confirm) return nullptr;
        confirm->setDelegate(delegate);
        confirm->setCurrentScore(points);
        return confirm;
    });
    addChild(goals, kOverlayZOrder);
    goals->showWithAnimation(true);
}

// A null level is ignored. The key prefix picks out which set of stored progress is reset, as it
// does in the two calls below.
void HelloWorld::resetGameLevelProgress(const GameLevel* level) {
    if (level) LevelProgress::resetGameLevelProgress(store(), dataKeyPrefix(), *level);
}

void HelloWorld::clearAllLevelsProgress() { LevelProgress::clearAllLevelsProgress(store(), dataKeyPrefix()); }

bool HelloWorld::hasCompletedAllLevels() { return LevelProgress::hasCompletedAllLevels(store(), dataKeyPrefix()); }
