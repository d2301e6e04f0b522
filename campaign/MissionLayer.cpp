/*
 * Builds a modal overlay in two stages: create() makes the layer and its two buttons, and
 * setGameLevel() then stacks header, goals and buttons in a panel and draws the campaign track
 * above it. The order inside the second stage matters, since goal texts take their width from the
 * panel, and the track takes its place from the panel's final height and position. The last step
 * moves panel and track down together if the track's title would leave the screen. Afterwards only
 * the button handlers act: one removes the overlay, the other asks the confirmation factory for a
 * dialog and shows it on top.
 */
#include "campaign/MissionLayer.h"

#include <algorithm>
#include <initializer_list>

#include "bridge/LocalizedString.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"
#include "ui/Utilities.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr float kHeaderMinSideMargin = 20.f;
constexpr float kHeaderMargin = 30.f;   // above and below the header
constexpr float kGoalBottomMargin = 5.f;
constexpr float kButtonTopMargin = 30.f;
constexpr float kPanelBottom = 20.f;    // below the last button
constexpr float kTitleAboveMarker = 5.f;
// The current marker lies above the start and end markers, so it hides the one it coincides with
// on the first and last level. The covered line lies above the full track but below all markers.
// The confirmation's order of 1000 is higher than all of these.
constexpr int kTrackZOrder = 100, kCoveredZOrder = 101, kEndZOrder = 102, kStartZOrder = 103, kMarkerZOrder = 104;


}  // namespace

MissionLayer::MissionLayer() : LayerAppearAnimation(engine::Color4B(0, 0, 0, 255)) {}

MissionLayer::~MissionLayer() = default;

MissionLayer* MissionLayer::create() {
    auto* layer = new MissionLayer();
    layer->autorelease();
    layer->init();
    return layer;
}

bool MissionLayer::init() {
    setOpacity(0);
    Utilities::swallowTouchesAsModal(this);
    // The buttons end up inside this layer, which therefore outlives their handlers.
    continueButton_ = createButton(tr("CONTINUE PLAYING"), "res/fill-button-dark-green.png");
    continueButton_->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapContinue(sender, type); });
    nextLevelButton_ = createButton(tr("NEXT LEVEL"), "res/fill-button-red.png");
    nextLevelButton_->addTouchEventListener([this](Widget* sender, TouchEventType type) { didEndGame(sender, type); });
    return true;
}

Button* MissionLayer::createButton(const std::string& title, const std::string& imageName) {
    return Utilities::createButton(title, imageName);
}

// [SECTION] Content

Text* MissionLayer::addGoalText(const std::string& text, int tag) {
    // Needs panel_ with its width already set. On a screen 375 points wide the panel is 315 and
    // the text 275.
    const float width = panel_->getContentSize().width - kTextInset;
    Text* label = Text::create(text, Utilities::normalFont(), int(kGoalFontSize));
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setTextHorizontalAlignment(engine::TextHAlignment::HAlignCenter);
    label->setTextAreaSize(Size(width, 0.f));
    label->ignoreContentAdaptWithSize(false);
    // Measured only after the wrapping width is set, so that the height covers all wrapped lines
    // and the panel stacks the next item below them. The caller still has to add the label to the
    // panel.
    label->setContentSize(sizeThatFits(label));
    label->setTag(tag);
    return label;
}

void MissionLayer::strikeThrough(Text* label) {
    // The first element is used as the number of wrapped lines.
    const int n = int(yOriginOfMiddleLineInText(label)[0]);
    const Size size = label->getContentSize();
    for (int j = 0; j < n; ++j) {
        // Through the middle of each wrapped line, from the bottom line up.
        auto* line = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, 1.f);
        // Each line sits in the middle of its equal share of the height: two lines in a label 30
        // points high are struck at 7.5 and 22.5.
        line->setPosition(0.f, size.height / (2.f * float(n)) + float(j) * size.height / float(n));
        label->addChild(line);
    }
}

int MissionLayer::strikeLinesOnGoal(size_t index) const {
    if (index >= goalLabels_.size()) return 0;
    int count = 0;
    // The strike lines are LayerColor children of the label, so counting that type gives their
    // number; another LayerColor added to a goal label would be counted too.
    for (engine::Node* child : goalLabels_[index]->getChildren()) count += dynamic_cast<engine::LayerColor*>(child) != nullptr;
    return count;
}

void MissionLayer::setGameLevel(const GameLevel& level) {
    // A second call is ignored; it would otherwise append to goalLabels_ again and add buttons
    // that already have a parent.
    if (panel_) return;
    level_ = level;
    const float width = engine::Director::getInstance().getVisibleSize().width - kPanelInset;

    panel_ = MyVBox::create();
    panel_->setContentSize(Size(width, 0.f));
    panel_->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::BackGroundColorSolid);
    panel_->setBackGroundColor(UiUtilities::kPanelColor);

    header_ = Text::create(level_.title + " (" + std::to_string(level_.completionPercentage()) + "%)",
                           Utilities::normalFont(), int(kHeaderFontSize));
    header_->setTextColor(engine::Color4B(255, 255, 255, 255));
    header_->setTextHorizontalAlignment(engine::TextHAlignment::HAlignCenter);
    // Centred, at least 20 points from either side: a header wider than that wraps.
    if (header_->getContentSize().width > width - 2 * kHeaderMinSideMargin) {
        header_->setTextAreaSize(Size(width - 2 * kHeaderMinSideMargin, 0.f));
        header_->ignoreContentAdaptWithSize(false);
        header_->setContentSize(sizeThatFits(header_));
    }
    panel_->addNode(header_, MyVBox::AlignmentCenter, kHeaderMargin, kHeaderMargin);

    const bool lastLevel = level_.levelNumber == GameLevel::kLastCampaignLevel;
    const char* lead = lastLevel ? "Complete the following goal to finish the campaign mode:"
                                 : "Complete the following goals to go to next level:";
    panel_->addNode(addGoalText(tr(lead), kSubHeaderTag), MyVBox::AlignmentCenter, 0.f, kGoalBottomMargin);

    for (size_t i = 0; i < level_.missions.size(); ++i) {
        const Mission& mission = level_.missions[i];
        std::string text = mission.stringRepresentation();
        // Goals with a target of 1 go straight from 0 to complete, so in play the percentage shows
        // up on streaks: 3 of 10 adds " (30%)".
        const bool underWay = mission.progress > 0 && !mission.isComplete();
        if (underWay) text += " (" + std::to_string(mission.progressPercentage()) + "%)";
        Text* label = addGoalText(text, kFirstGoalTag + int(i));
        if (mission.isComplete()) strikeThrough(label);
        // Labels are stored in mission order, so strikeLinesOnGoal() can use the mission's index.
        goalLabels_.push_back(label);
        panel_->addNode(label, MyVBox::AlignmentCenter, 0.f, kGoalBottomMargin);
    }

    continueButton_->setContentSize(Size(width, continueButton_->getContentSize().height));
    panel_->addNode(continueButton_, MyVBox::AlignmentCenter, kButtonTopMargin, 0.f);
    nextLevelShown_ = level_.isComplete();
    if (nextLevelShown_) {
        nextLevelButton_->setContentSize(Size(width, nextLevelButton_->getContentSize().height));
        panel_->addNode(nextLevelButton_.get(), MyVBox::AlignmentCenter, 0.f, 0.f);
    }
    // Room below the last button.
    panel_->addNode(Utilities::emptyWidgetWithSize(Size(width, kPanelBottom)), MyVBox::AlignmentCenter, 0.f, 0.f);
    // The panel started with height 0. Its real height must be settled before it is centred and
    // before addTrack() works out the panel's top edge from it.
    panel_->hugContents();
    continueButton_->setContentSize(Size(width, continueButton_->getContentSize().height));

    panel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size area = getContentSize();
    panel_->setPosition(area.width * 0.5f, area.height * 0.5f);
    addChild(panel_);
    addTrack();
}

float MissionLayer::trackShareForLevel(int levelNumber) {
    // Level 1 is pinned to 0 so that its marker sits on the start marker and not 1/13 along. Level
    // 2 gives 2/13, about 0.15, and the minimum holds levels after 13 at 1.
    if (levelNumber <= GameLevel::kFirstLevel) return 0.f;
    return std::min(1.f, float(levelNumber) / float(GameLevel::kLastCampaignLevel));
}

void MissionLayer::addTrack() {
    track_ = ImageView::create("res/level-line-remaining.png");
    startMarker_ = ImageView::create("res/level-ongoing.png");
    currentMarker_ = ImageView::create("res/level-ongoing.png");
    endMarker_ = ImageView::create("res/level-end.png");
    trackCovered_ = ImageView::create("res/level-line-ongoing.png");
    // If a picture cannot be loaded, the overlay goes without track and title; the panel is
    // already in place, so goals and buttons still show.
    if (!track_ || !startMarker_ || !currentMarker_ || !endMarker_ || !trackCovered_) return;

    const Size marker = currentMarker_->getContentSize();
    // With a panel 300 wide and a marker 20 wide the track is 290 long, from 145 left of the
    // middle to 145 right of it.
    const float length = panel_->getContentSize().width - marker.width * 0.5f;
    const Size line = track_->getContentSize();
    const float panelTop = panel_->getPosition().y + panel_->getContentSize().height * 0.5f;
    const float middle = panel_->getPosition().x;

    // The line pictures have no caps: they are stretched by a scale to the track's length.
    track_->setScale9Enabled(true);
    // A picture without width keeps scale 1, which avoids a division by zero.
    track_->setScaleX(line.width > 0 ? length / line.width : 1.f);
    track_->setAnchorPoint(Vec2(0.5f, 0.f));
    track_->setPosition(middle, panelTop + kTrackAbovePanel);
    addChild(track_, kTrackZOrder);

    const float left = middle - length * 0.5f, right = middle + length * 0.5f;
    const float trackMiddleY = panelTop + kTrackAbovePanel + line.height * 0.5f;

    endMarker_->setAnchorPoint(Vec2(1.f, 0.5f));
    // The anchor is the right edge, so adding half the marker's own width centres it on the end of
    // the track.
    endMarker_->setPosition(right + endMarker_->getContentSize().width * 0.5f, trackMiddleY);
    addChild(endMarker_, kEndZOrder);

    startMarker_->setAnchorPoint(Vec2(0.f, 0.5f));
    startMarker_->setPosition(left - marker.width * 0.5f, trackMiddleY);
    addChild(startMarker_, kStartZOrder);

    const float markerCentre = left + trackShareForLevel(level_.levelNumber) * length;
    currentMarker_->setAnchorPoint(Vec2(0.f, 0.5f));
    // The anchor is the left edge, so half the width is taken off to centre the marker on its
    // share of the track.
    currentMarker_->setPosition(markerCentre - marker.width * 0.5f, trackMiddleY);
    addChild(currentMarker_, kMarkerZOrder);

    // The covered part runs to the marker's right edge, not its centre: at level 1, with a marker
    // 20 wide, it is 10 long.
    const float covered = markerCentre + marker.width * 0.5f - left;
    trackCovered_->setScale9Enabled(true);
    trackCovered_->setScaleX(line.width > 0 ? covered / line.width : 1.f);
    trackCovered_->setAnchorPoint(Vec2(0.f, 0.f));
    trackCovered_->setPosition(left, panelTop + kTrackAbovePanel);
    addChild(trackCovered_, kCoveredZOrder);

    trackTitle_ = Text::create(level_.title, Utilities::normalFont(), int(kTrackFontSize));
    trackTitle_->setTextColor(kTrackTitleColor);
    trackTitle_->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float markerTop = trackMiddleY + marker.height * 0.5f;
    trackTitle_->setPosition(markerCentre, markerTop + trackTitle_->getContentSize().height * 0.5f + kTitleAboveMarker);
    addChild(trackTitle_, kMarkerZOrder);
    // Must come last, as it measures the title and moves every piece placed above.
    keepTrackOnScreen();
}

void MissionLayer::keepTrackOnScreen() {
    // A level with many goals makes a tall panel; the track above it would leave the screen, so
    // the panel and the track move down together, as far as the room below the panel allows.
    const engine::Director& director = engine::Director::getInstance();
    const float top = director.getVisibleOrigin().y + director.getVisibleSize().height - kScreenMargin;
    const float bottom = director.getVisibleOrigin().y + kScreenMargin;
    const float over = trackTitle_->getBoundingBox().maxY() - top;
    const float room = panel_->getBoundingBox().minY() - bottom;
    // The smaller value wins, so the panel never goes below the bottom margin: 30 too high with 12
    // free below moves everything by 12, and the title still sticks out by 18. Zero or less means
    // that it already fits or that there is no room to move.
    const float shift = std::min(over, room);
    if (shift <= 0.f) return;
    for (engine::Node* node : std::initializer_list<engine::Node*>{panel_, track_, trackCovered_, startMarker_,
                                                                    currentMarker_, endMarker_, trackTitle_}) {
        node->setPosition(node->getPosition().x, node->getPosition().y - shift);
    }
}

// [SECTION] Buttons

void MissionLayer::didTapContinue(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    removeFromParent();
}

void MissionLayer::didEndGame(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    showAlertToRestart();
}

void MissionLayer::showAlertToRestart() {
    if (!confirmationFactory_) return;
    // The delegate and score are read at the moment of the tap, so values set after setGameLevel()
    // still count.
    LayerAppearAnimation* confirmation = confirmationFactory_(delegate_, currentScore_);
    if (!confirmation) return;
    addChild(confirmation, kConfirmationZOrder);
    // The confirmation arrives transparent and stays unseen without this call.
    confirmation->showWithAnimation(true);
}
