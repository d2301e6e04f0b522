#include "game/GameOver.h"

#include <cmath>

#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/LocalizedString.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameOverCallback.h"
#include "game/OverlayPanel.h"
#include "ui/MyVBox.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

GameOver::GameOver() : LayerAppearAnimation(engine::Color4B(0, 0, 0, 255)) {}

GameOver::~GameOver() = default;

GameOver* GameOver::create() {
    auto* overlay = new GameOver();
    overlay->autorelease();
    overlay->init();
    return overlay;
}

bool GameOver::init() {
    setOpacity(0);

    // Claims and swallows every touch that reaches the backdrop; the buttons above it still get
    // theirs first. Holding a finger down shows the board beneath.
    engine::EventListenerTouchOneByOne* modal = Utilities::swallowTouchesAsModal(this);
    // The listener goes with this layer, so `this` outlives every call.
    modal->onTouchBegan = [this](const engine::Touch&) {
        setContentVisible(false);
        return true;
    };
    modal->onTouchEnded = [this](const engine::Touch&) { setContentVisible(true); };
    // A touch taken away (a scene change, the host) must not leave the panel invisible.
    modal->onTouchCancelled = [this](const engine::Touch&) { setContentVisible(true); };

    useItemButton_ = Utilities::createButton(tr("USE ITEM"), "res/fill-button-yellow.png");
    newGameButton_ = Utilities::createButton(tr("START NEW GAME"), "res/fill-button-dark-green.png");
    // The buttons are descendants of this layer, which therefore outlives their handlers.
    useItemButton_->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapUseItem(sender, type); });
    newGameButton_->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapPlayAgain(sender, type); });

    contentBox_ = Utilities::layoutBox(Utilities::whiteText(tr("GAME OVER"), kTitleFontSize, 0),
                                         {Utilities::whiteText("", kTextFontSize, kTextTag)},
                                         {useItemButton_, newGameButton_});
    text_ = dynamic_cast<Text*>(contentBox_->getChildByTag(kTextTag));
    OverlayPanel::addCentred(this, contentBox_);
    return true;
}

// [SECTION] Text

bool GameOver::isLevelComplete(const GameLevel& level) {
    for (const Mission& mission : level.missions)
        if (!level.hasCompleted(mission.identifier)) return false;
    return true;
}

std::string GameOver::remainingGoalLines(const GameLevel& level) {
    std::string lines;
    for (const Mission& mission : level.missions) {
        if (level.hasCompleted(mission.identifier)) continue;
        lines += mission.stringRepresentation();
        if (mission.progress > 0 && mission.target > 0) {
            // In floating point: integer division would show 0 % for every goal under way.
            const double percent = std::floor(double(mission.progress) / double(mission.target) * 100.0);
            lines += " (" + std::to_string(static_cast<long long>(percent)) + "%)";
        }
        lines += "\n";
    }
    return lines;
}

std::string GameOver::textForScoreAndLevel(int score, int turns, const GameLevel& level) {
    std::string text = std::string(tr("SCORE")) + ": " + std::to_string(score) + ". " + tr("TURNS") + ":  " +
                       std::to_string(turns) + "\n";
    if (isLevelComplete(level)) {
        const int best = engine::SettingsStore::getInstance().getInt(StoredKeys::HIGH_SCORE_KEY, 0);
        if (best > 0) text += std::string(tr("BEST")) + ": " + std::to_string(best) + "\n";
    } else {
        text += "\n";
        text += tr("Remaining goals");
        text += ":\n";
        text += remainingGoalLines(level);
    }
    text += "\n";
    text += tr("Would you like to use item to continue playing?");
    return text;
}

void GameOver::setScoreAndLevel(int score, int turns, const GameLevel& level) {
    if (!text_) return;
    OverlayPanel::showText(text_, contentBox_, textForScoreAndLevel(score, turns, level));
}

// [SECTION] Touches

void GameOver::setContentVisible(bool visible) {
    Utilities::setOpacityOfNode(contentBox_, visible ? 255.f : 0.f);
}

void GameOver::didTapPlayAgain(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // The delegate may remove this overlay; nothing of it is touched afterwards.
    if (delegate_) delegate_->didTapNewGame(this);
}

void GameOver::didTapUseItem(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (delegate_) delegate_->didTapUseHint(this);
}
