/*
 * Builds the overlay that asks about starting a new game or, when given a picture name, offers the
 * next level and sharing. init creates the text and both buttons, and the later setters replace
 * the text through setText. The first button hands the decision to the delegate, while the second
 * either closes the overlay or shares the picture.
 */
#include "game/EndGameConfirmLayer.h"

#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/SocialShare.h"
#include "engine/actions/Actions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayerCallback.h"
#include "game/GameOver.h"
#include "game/OverlayPanel.h"
#include "ui/MyVBox.h"

using engine::Vec2;
using engine::ui::Button;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {


constexpr char kQuestion[] = "Are you sure you want to start a new game?";
// A key of its own: the strings reader trims blanks, so the sentence cannot be split around the
// numbers into keys that end in a space.
constexpr char kScoreLines[] = "Your score now is %1$d.\nYour high score was %2$d.";

constexpr char kFallbackPicture[] = "android-share.jpg";

}  // namespace

EndGameConfirmLayer::EndGameConfirmLayer(const std::string& imageName)
    : LayerAppearAnimation(engine::Color4B(0, 0, 0, 255)), imageName_(imageName) {}

EndGameConfirmLayer::~EndGameConfirmLayer() = default;

EndGameConfirmLayer* EndGameConfirmLayer::create(const std::string& imageName) {
    auto* layer = new EndGameConfirmLayer(imageName);
    layer->autorelease();
    layer->init();
    return layer;
}

bool EndGameConfirmLayer::init() {
    setOpacity(0);
    Utilities::swallowTouchesAsModal(this);

    AttributedText text;
    text.text = questionWithScore(currentScore_);
    text.fontName = Utilities::normalFont();
    text.fontSize = kTextFontSize;
    text.tag = kTextTag;

    // The picture name alone picks the mode: empty gives YES and LATER, anything else gives NEXT
    // LEVEL and SHARE TO FRIENDS. The first button leads to didTapEndGame in both.
    const bool levelCompleted = !imageName_.empty();
    confirmButton_ = Utilities::createButton(tr(levelCompleted ? "NEXT LEVEL" : "YES"), "res/fill-button-red.png");
    // The buttons are descendants of this layer, which therefore outlives their handlers.
    confirmButton_->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapEndGame(sender, type); });
    if (levelCompleted) {
        secondButton_ = Utilities::createButton(tr("SHARE TO FRIENDS"), "res/fill-button-blue.png");
        secondButton_->addTouchEventListener(
            [this](Widget* sender, TouchEventType type) { didTapShareButton(sender, type); });
    } else {
        secondButton_ = Utilities::createButton(tr("LATER"), "res/fill-button-dark-green.png");
        secondButton_->addTouchEventListener(
            [this](Widget* sender, TouchEventType type) { didTapContinue(sender, type); });
    }

    contentBox_ = Utilities::layoutBox(AttributedText{}, {text}, {confirmButton_, secondButton_});
    // Found by the tag given to the text above, so the two must stay the same; the cast gives null
    // if that child is not a Text.
    text_ = dynamic_cast<Text*>(contentBox_->getChildByTag(kTextTag));
    OverlayPanel::addCentred(this, contentBox_, kContentZOrder);
    return true;
}

// [SECTION] Texts

std::string EndGameConfirmLayer::questionWithScore(int score) {
    // A player with no stored high score sees 0.
    const int best = engine::SettingsStore::getInstance().getInt(StoredKeys::HIGH_SCORE_KEY, 0);
    // The placeholders are numbered so that a translation may swap them. Score 120 with a best of
    // 300 reads "Your score now is 120." and, on the next line, "Your high score was 300."
    return std::string(tr(kQuestion)) + "\n" + Format::localized(kScoreLines, score, best);
}

void EndGameConfirmLayer::setText(const std::string& text) {
    OverlayPanel::showText(text_, contentBox_, text);
    // The rays are added once, on the first text set while celebratory_ is on; later calls change
    // only the text.
    if (!celebratory_ || rays_) return;
    rays_ = engine::ui::ImageView::create("res/rays.png");
    if (!rays_) return;  // the missing picture is logged; the overlay works without it
    rays_->setScale9Enabled(true);
    rays_->setScale(kRaysScale);
    rays_->setAnchorPoint(Vec2(0.5f, 0.5f));
    rays_->setPosition(contentBox_->getPosition());
    // One turn lasts a second and repeats without end, which makes the constant a speed in degrees
    // per second.
    rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, kRaysDegreesPerSecond)));
    addChild(rays_, kRaysZOrder);
}

void EndGameConfirmLayer::setCurrentScore(int score) {
    // Only the score is kept here; the high score is read from the settings each time the text is
    // built.
    currentScore_ = score;
    setText(questionWithScore(score));
}

void EndGameConfirmLayer::setGameLevel(const GameLevel& level) {
    std::string text;
    // A completed level has no goals to list, so its text is an empty line followed by the
    // question. This text replaces the score lines.
    if (!GameOver::isLevelComplete(level))
        text = std::string(tr("Remaining goals")) + ":\n" + GameOver::remainingGoalLines(level);
    text += "\n";
    text += tr(kQuestion);
    setText(text);
}

// [SECTION] Buttons

void EndGameConfirmLayer::restartGame() {
    // The delegate replaces the scene (or removes this overlay); nothing of it is touched afterwards.
    if (delegate_) delegate_->didTapEndGame(this);
}

void EndGameConfirmLayer::didTapEndGame(Widget*, TouchEventType type) {
    // Every button waits for the finger to lift inside it; began, moved and cancelled touches do
    // nothing.
    if (type != TouchEventType::TouchEventEnded) return;
    // Played first, because restartGame may take this overlay away.
    Utilities::playButtonEffect();
    restartGame();
}

void EndGameConfirmLayer::didTapContinue(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // Kept last, since the parent's hold on this layer ends here. The delegate is not told, so the
    // game simply goes on.
    removeFromParent();
}

void EndGameConfirmLayer::didTapShareButton(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // The level's own picture; the game's general share picture when the package lacks it, so the
    // host is never handed a path to nothing.
    std::string picture = Utilities::fullPathForFileName(imageName_);
    // Checked on the full path, the same string that is handed over for sharing.
    if (!engine::FileUtils::getInstance().isFileExist(picture))
        picture = Utilities::fullPathForFileName(kFallbackPicture);
    // The address follows kShareText directly, so any separator has to be part of that constant.
    SocialShare::getInstance().share(picture, std::string(kShareText) + SocialShare::storePageAddress());
}
