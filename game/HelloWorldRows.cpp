// The rows around the board: the score row (turns and score, running total, coins), the progress
// bar, the side buttons, the level bar with the level's progress, and the stored counters behind
// them (coins, high score, level progress, night mode).

#include "game/HelloWorld.h"

#include <algorithm>
#include <climits>

#include "app/core/StoredKeys.h"
#include "app/core/Utilities.h"
#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "campaign/MissionCatalogue.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "ui/AlertLayer.h"
#include "ui/LeftImageButton.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"

using namespace engine;

namespace {

constexpr Color4B kScoreColor{74, 177, 255, 255};
constexpr Color4B kRunningTotalColor{135, 179, 233, 255};
constexpr float kTitleFontSize = 10.f;
constexpr int kValueFontSize = 20;
constexpr int kRunningTotalFontSize = 40;

constexpr Color3B kSideButtonTitleColor{108, 196, 255};
constexpr float kSideButtonFontSize = 13.f;

constexpr Color3B kLevelBarColor{133, 199, 221};
constexpr Color3B kLevelBarFlashColor{253, 204, 86};
constexpr float kLevelBarHeight = 30.f;
constexpr int kLevelReward = 10;

constexpr char kCoinSound[] = "res/coin.mp3";
constexpr char kMissionSound[] = "res/mission.mp3";
constexpr char kLevelCompletedSound[] = "res/levelcompleted.mp3";
constexpr char kLevelBarHintText[] = "Tap here to see goals to complete this level.";

SettingsStore& store() { return SettingsStore::getInstance(); }

// A pulse that grows a node to 1.3 and back, with or without a hold at the top.
Action* pulse(bool hold) {
    if (hold) return Sequence::create({ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.f)});
    return Sequence::create({ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.f)});
}

bool levelIsComplete(const GameLevel& level) {
    return level.levelNumber >= 1 && level.levelNumber <= HelloWorld::kLastCampaignLevel && !level.missions.empty() &&
           level.completedMissions.size() >= level.missions.size();
}

}  // namespace

// [SECTION] Labels and the progress bar

ui::Text* HelloWorld::addScoreLabel() {
    ui::Text* label = ui::Text::create("0", Utilities::normalFont(), kValueFontSize);
    label->setTextColor(kScoreColor);
    label->setTextHorizontalAlignment(TextHAlignment::HAlignCenter);
    return label;
}

ui::Text* HelloWorld::addScoreTitleLabel() {
    ui::Text* label = ui::Text::create(LocalizedString::localizedString("SCORE"), Utilities::normalFont(),
                                       static_cast<int>(kTitleFontSize));
    label->setTextColor(kScoreColor);
    return label;
}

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
    turnsAndScoreBox = MyVBox::create();
    turnsAndScoreBox->alignment = MyVBox::AlignmentLeft;
    turnsAndScoreBox->spacing = 4;

    turnsValueLabel = addScoreLabel();
    turnsValueLabel->setString(std::to_string(turns));
    turnsValueLabel->setFontSize(static_cast<int>(kTitleFontSize));
    ui::Text* turnsTitle = addScoreTitleLabel();
    turnsTitle->setString(LocalizedString::localizedString("TURNS"));
    turnsLine = MyHBox::create();
    turnsLine->spacing = 2;
    turnsLine->addNode(turnsTitle);
    turnsLine->addNode(turnsValueLabel);
    turnsLine->hugContents(true);

    scoreValueLabel = addScoreLabel();
    scoreValueLabel->setString(std::to_string(score));
    scoreValueLabel->setFontSize(static_cast<int>(kTitleFontSize));
    scoreLine = MyHBox::create();
    scoreLine->spacing = 2;
    scoreLine->addNode(addScoreTitleLabel());
    scoreLine->addNode(scoreValueLabel);
    scoreLine->hugContents(true);

    turnsAndScoreBox->addNode(scoreLine);
    turnsAndScoreBox->addNode(turnsLine);
    turnsAndScoreBox->hugContents();
}

void HelloWorld::setupGoldAndSilverBox() {
    coinBox = MyVBox::create();
    coinBox->alignment = MyVBox::AlignmentRight;
    coinBox->spacing = 4;
    auto line = [](int count, const char* image, ui::Text** label, Node** icon) {
        MyHBox* row = MyHBox::create();
        row->spacing = 2;
        *label = addScoreTitleLabel();
        (*label)->setString(std::to_string(count));
        row->addNode(*label);
        if (ui::ImageView* picture = ui::ImageView::create(image)) {
            *icon = picture;
            row->addNode(picture);
        }
        row->hugContents(true);
        return row;
    };
    goldLine = line(goldCount, "res/gold-coin.png", &goldLabel, &goldImage);
    silverLine = line(silverCount, "res/silver-coin.png", &silverLabel, &silverImage);
    coinBox->addNode(goldLine);
    coinBox->addNode(silverLine);
    coinBox->hugContents();
}

MyHBox* HelloWorld::setupScoreRow(float width) {
    MyHBox* row = MyHBox::create();
    row->setContentSize(Size(width, 0));
    if (turnsAndScoreBox) row->addNode(turnsAndScoreBox);
    if (runningTotalLabel) row->addNode(runningTotalLabel);
    if (coinBox) row->addNode(coinBox);
    row->hugContents(false);
    return row;
}

Node* HelloWorld::getCoinBox() const { return coinBox; }

void HelloWorld::setScoreWithScore(int points) {
    if (!scoreValueLabel) return;
    scoreValueLabel->setString(std::to_string(points));
    if (scoreLine) scoreLine->hugContents(true);
    if (turnsAndScoreBox) turnsAndScoreBox->hugContents();
    scoreValueLabel->stopAllActions();
    scoreValueLabel->setScale(1.f);
    scoreValueLabel->runAction(pulse(true));
}

// [SECTION] Coins

void HelloWorld::setGoldWithCount(int gold) {
    if (!goldLabel || goldLabel->getString() == std::to_string(gold)) return;
    if (goldTakenThisTurn) {
        goldTakenThisTurn = false;
        Utilities::playSoundEffect(kCoinSound);
    }
    goldLabel->setString(std::to_string(gold));
    if (goldLine) goldLine->hugContents(true);
    if (coinBox) coinBox->hugContents();
    for (Node* node : {static_cast<Node*>(goldLabel), goldImage}) {
        if (!node) continue;
        node->stopAllActions();
        node->setScale(1.f);
        node->runAction(pulse(false));
    }
}

void HelloWorld::setSilverWithCount(int silver) {
    if (!silverLabel || silverLabel->getString() == std::to_string(silver)) return;
    silverLabel->setString(std::to_string(silver));
    if (silverLine) silverLine->hugContents(true);
    if (coinBox) coinBox->hugContents();
    for (Node* node : {static_cast<Node*>(silverLabel), silverImage}) {
        if (!node) continue;
        node->stopAllActions();
        node->setScale(1.f);
        node->runAction(pulse(false));
    }
}

void HelloWorld::saveGold(int gold) {
    store().setInt(StoredKeys::NUM_OF_STARS_KEY, gold);
    store().flush();
}

void HelloWorld::saveSilver(int silver) {
    store().setInt(StoredKeys::NUM_OF_SILVERS_KEY, silver);
    store().flush();
}

int HelloWorld::incrementSilversCount(int count) {
    const long long next = static_cast<long long>(store().getInt(StoredKeys::NUM_OF_SILVERS_KEY, 0)) + count;
    const int stored = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
    store().setInt(StoredKeys::NUM_OF_SILVERS_KEY, stored);
    store().flush();
    return stored;
}

int HelloWorld::decrementSilversCount(int count) { return incrementSilversCount(-count); }

void HelloWorld::saveHighScoreIfNeeded() {
    if (store().getInt(StoredKeys::HIGH_SCORE_KEY, 0) < score) {
        store().setInt(StoredKeys::HIGH_SCORE_KEY, score);
        store().flush();
    }
}

void HelloWorld::didTapGoldAndSilverCoin(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (!isBetweenTurns) return;
    const std::string text =
        Format::localized("For every %d turns, you will get 1 SILVER coin. GOLD coins can be earned by removing "
                          "yellow tiles or completing a level.",
                          10);
    AlertLayer* alert =
        AlertLayer::showAlert(LocalizedString::localizedString("HOW TO EARN COINS"), text, this, this);
    if (alert) alert->showWithAnimation(true);
}

// [SECTION] Side buttons

MyHBox* HelloWorld::setupBottomButtonsRow() {
    MyHBox* row = MyHBox::create();
    const float width = (boardLayout ? boardLayout->getContentSize().width : 0.f) - 10.f;
    row->setContentSize(Size(std::max(width, 0.f), 0));
    struct Side {
        const char* image;
        const char* title;
        void (HelloWorld::*handler)(ui::Widget*, ui::TouchEventType);
    };
    const Side sides[] = {
        {"res/menu-side-icon.png", "MENU", &HelloWorld::didTapMenuScreenButton},
        {"res/hint-side-icon.png", "HINT", &HelloWorld::didTapHintButton},
        {"res/items-side-icon.png", "ITEMS", &HelloWorld::didTapItemsButton},
    };
    for (const Side& side : sides) {
        LeftImageButton* button = LeftImageButton::create();
        button->loadTextureNormal(side.image);
        button->setTitleFontName(Utilities::normalFont());
        button->setTitleFontSize(kSideButtonFontSize);
        button->setTitleColor(kSideButtonTitleColor);
        button->setTitleText(LocalizedString::localizedString(side.title));
        button->ignoreContentAdaptWithSize(true);
        button->setTouchEnabled(true);
        auto handler = side.handler;
        button->addTouchEventListener(
            [this, handler](ui::Widget* sender, ui::TouchEventType type) { (this->*handler)(sender, type); });
        row->addNode(button);
    }
    row->hugContents(false);
    return row;
}

void HelloWorld::didTapHintButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (isBetweenTurns) continueShowingHint();
}

void HelloWorld::didTapMenuScreenButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (!isBetweenTurns) return;
    // The in-game menu lives with the other screens; until it is there MENU offers nothing more.
    engine::log("play: the in-game menu is not part of this build yet");
}

void HelloWorld::didTapItemsButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (remainingSeconds != defaultTurnDuration()) return;
    engine::log("play: the inventory is not part of this build yet");
}

void HelloWorld::didToggleNightMode(bool on) {
    store().setBool(StoredKeys::NIGHT_MODE_KEY, on);
    store().flush();
    const Color4B colour = on ? kNightColor : kDayColor;
    setColor(Color3B{colour.r, colour.g, colour.b});
    setOpacity(colour.a);
}

// [SECTION] Level bar and progress

std::string HelloWorld::levelTitle(int levelNumber) {
    if (levelNumber == kLastCampaignLevel) return LocalizedString::localizedString("FINAL LEVEL");
    return std::string(LocalizedString::localizedString("Level")) + " " + std::to_string(levelNumber);
}

std::string HelloWorld::missionKey(int levelNumber, MissionIdentifier mission) {
    return StoredKeys::missionProgressKey(dataKeyPrefix(), static_cast<int>(mission), levelNumber);
}

void HelloWorld::relayOutLevelBar() {
    // The label's width changes with its text: it is centred again and the arrow follows it.
    if (levelArrow && levelLabel) {
        const Size label = levelLabel->getContentSize();
        levelArrow->setPosition(label.width + 5, label.height * 0.5f);
    }
    if (!levelBar) return;
    levelBar->updateLayout();
    levelBar->forceDoLayout();
}

void HelloWorld::setupLevelBar() {
    const int number = gameLevel ? gameLevel->levelNumber : defaultLevel();
    const std::string text =
        number > kLastCampaignLevel ? LocalizedString::localizedString("ENDLESS MODE") : levelTitle(number);
    levelLabel = ui::Text::create(text, Utilities::normalFont(), 10);
    levelLabel->setTextColor(Color4B(255, 255, 255, 255));
    if (number <= kLastCampaignLevel) {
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
    levelBar->setBackGroundColor(kLevelBarColor);
    levelBar->setContentSize(Size(visible.width, kLevelBarHeight));
    levelBar->setAnchorPoint(Vec2(0.5f, 1.f));
    levelBar->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height);
    levelBar->addNode(levelLabel);
    relayOutLevelBar();
    levelBar->setTouchEnabled(true);
    if (number <= kLastCampaignLevel) {
        levelBar->addTouchEventListener(
            [this](ui::Widget* sender, ui::TouchEventType type) { didTapLevelBar(sender, type); });
    }
    addChild(levelBar, 1);
}

bool HelloWorld::checkMissionProgress(bool animate) {
    if (!gameLevel || gameLevel->levelNumber > kLastCampaignLevel || gameLevel->levelNumber < 1) return false;
    const GameLevel& level = *gameLevel;
    const size_t done = std::min(level.completedMissions.size(), level.missions.size());
    const bool complete = levelIsComplete(level);
    const std::string progress =
        complete ? std::string("Completed")
                 : Format::localized("%1$d of %2$d goals", static_cast<int>(done), static_cast<int>(level.missions.size()));
    const std::string text = levelTitle(level.levelNumber) + " (" + progress + ")";
    if (levelLabel && levelLabel->getString() != text) {
        levelLabel->setString(text);
        relayOutLevelBar();
        if (animate && levelBar) {
            levelBar->setBackGroundColor(kLevelBarFlashColor);
            levelLabel->runAction(Sequence::create({ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.1f, 1.f),
                                                    CallFunc::create([this] {
                                                        if (levelBar) levelBar->setBackGroundColor(kLevelBarColor);
                                                    })}));
        }
    }
    if (complete) {
        if (level.levelNumber == kLastCampaignLevel) {
            // Never from inside the screen's own creation: the closing scene replaces this one
            // once it runs.
            if (!isScheduled("showGameEndScene")) {
                scheduleOnce([this](float dt) { showGameEndScene(dt); }, 0.f, "showGameEndScene");
            }
            return true;
        }
        const std::string prize = StoredKeys::levelPrizeKey(dataKeyPrefix(), level.levelNumber);
        if (store().getBool(prize, false)) {
            // Paid before (the campaign was replayed): no overlay opens, so the game goes on and
            // ends as any other would.
            return false;
        }
        Utilities::playSoundEffect(kLevelCompletedSound);
        store().setBool(prize, true);
        store().flush();
        goldCount += kLevelReward;
        setGoldWithCount(goldCount);
        saveGold(goldCount);
        EndGameConfirmLayer* overlay =
            EndGameConfirmLayer::create("level-" + std::to_string(level.levelNumber) + "-completed.jpg");
        if (!overlay) return false;
        overlay->setCelebratory(true);
        overlay->setDelegate(this);
        overlay->setText(levelTitle(level.levelNumber) + " COMPLETED\n\nCongratulations! Here are " +
                         std::to_string(kLevelReward) + " gold coins for you!");
        addChild(overlay, kOverlayZOrder);
        overlay->showWithAnimation(true);
        return true;
    }
    if (missionAchievedThisTurn) {
        missionAchievedThisTurn = false;
        Utilities::playSoundEffect(kMissionSound);
    }
    return false;
}

void HelloWorld::showLevelBarHint(float) {
    if (!gameLevel || gameLevel->levelNumber > kLastCampaignLevel || !levelLabel) return;
    const std::string hint = LocalizedString::localizedString(kLevelBarHintText);
    if (levelLabel->getString() == hint) {
        checkMissionProgress(false);
        return;
    }
    levelLabel->setString(hint);
    relayOutLevelBar();
}

void HelloWorld::didTapLevelBar(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (!isBetweenTurns) return;
    engine::log("play: the goals overlay is not part of this build yet");
}

void HelloWorld::resetGameLevelProgress(const GameLevel* level) {
    if (!level) return;
    store().setInt(prefixed(StoredKeys::GAME_LEVEL_KEY), level->levelNumber);
    for (const Mission& mission : level->missions) {
        if (mission.target != 1) store().setInt(missionKey(level->levelNumber, mission.identifier), 0);
    }
    store().flush();
}

void HelloWorld::clearAllLevelsProgress() {
    store().clearBlob(prefixed(StoredKeys::SEQUENCES_KEY_KEY));
    store().clearBlob(prefixed(StoredKeys::SEQUENCES_VALUE_KEY));
    store().setInt(prefixed(StoredKeys::CURRENT_SCORE_KEY), 0);
    store().setInt(prefixed(StoredKeys::NUM_OF_SUCCESSES_KEY), 0);
    store().setInt(prefixed(StoredKeys::GAME_LEVEL_KEY), 0);
    for (int level = 1; level <= kLastCampaignLevel; ++level) {
        for (MissionIdentifier mission : GameLevel::missionsOfLevel(level)) {
            store().setFloat(missionKey(level, mission), 0.f);
        }
    }
    store().flush();
}

bool HelloWorld::hasCompletedAllLevels() {
    for (MissionIdentifier mission : GameLevel::missionsOfLevel(kLastCampaignLevel)) {
        if (store().getFloat(missionKey(kLastCampaignLevel, mission), 0.f) < 1.f) return false;
    }
    return true;
}
