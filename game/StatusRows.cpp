/*
 * Assembles the play screen's status widgets from small pieces: labels go into horizontal lines,
 * lines into vertical boxes, and boxes or buttons into full-width rows. Sizes are settled from the
 * inside out, each container being fitted after its children are added. The builders hand back
 * pointers to the inner pieces, and showCount later takes those same pointers to change a count,
 * refit its line and box and pulse it. The alert and background helpers keep no state.
 */
#include "game/StatusRows.h"

#include <algorithm>
#include <cassert>

#include "ui/Utilities.h"
#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/AlertLayer.h"
#include "ui/LeftImageButton.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"

using engine::Size;
using engine::ui::Text;
using engine::ui::Widget;

namespace {


// A line of a box: its pieces left to right, `spacing` 2, as wide as they are.
MyHBox* lineOf(std::initializer_list<Widget*> pieces) {
    // Null pieces are skipped, so a coin line whose picture failed to load still holds its count.
    // The fit comes last because the line takes its width from the pieces already in it.
    MyHBox* line = MyHBox::create();
    line->spacing = StatusRows::kLineSpacing;
    for (Widget* piece : pieces)
        if (piece) line->addNode(piece);
    line->hugContents(true);
    return line;
}

// A value label at the title size, as the boxes show values.
Text* smallValue(int value) {
    // Starts as a 20 point value label showing "0"; both the text and the size are then replaced,
    // leaving the score colour and centring.
    Text* label = StatusRows::addScoreLabel();
    label->setString(std::to_string(value));
    label->setFontSize(StatusRows::kTitleFontSize);
    return label;
}

Text* titleLabel(const char* key) {
    Text* label = StatusRows::addScoreTitleLabel();
    label->setString(tr(key));
    return label;
}

// Does nothing for a null node, which happens when a coin picture is missing. The rest scale is
// taken to be 1, so a node normally shown at another scale would lose it here.
void pulse(engine::Node* node) {
    if (!node) return;
    // A pulse still running would leave the node part-grown: start from rest.
    node->stopActionByTag(StatusRows::kPulseActionTag);
    node->setScale(1.f);
    // Grows to 1.3 in 0.1 s and returns to 1 in another 0.1 s. The tag set below is what lets the
    // next pulse find and stop this one.
    engine::Action* action = engine::Sequence::create({engine::ScaleTo::create(StatusRows::kPulseSeconds, StatusRows::kPulseScale),
                                                       engine::ScaleTo::create(StatusRows::kPulseSeconds, 1.f)});
    action->setTag(StatusRows::kPulseActionTag);
    node->runAction(action);
}

}  // namespace

// [SECTION] Labels

Text* StatusRows::addScoreLabel() {
    Text* label = Text::create("0", Utilities::normalFont(), kValueFontSize);
    label->setTextColor(kScoreColor);
    label->setTextHorizontalAlignment(engine::TextHAlignment::HAlignCenter);
    return label;
}

Text* StatusRows::addScoreTitleLabel() {
    Text* label = Text::create(tr("SCORE"), Utilities::normalFont(), kTitleFontSize);
    label->setTextColor(kScoreColor);
    return label;
}

// [SECTION] Turns and score

StatusRows::TurnsAndScoreBox StatusRows::makeTurnsAndScoreBox(int score, int turns) {
    TurnsAndScoreBox parts;
    parts.box = MyVBox::create();
    parts.box->alignment = MyVBox::AlignmentLeft;
    parts.box->spacing = kBoxSpacing;
    parts.turnsValue = smallValue(turns);
    parts.turnsTitle = titleLabel("TURNS");
    // The title goes first so that it stands left of its value; lineOf keeps the order of the
    // list.
    parts.turnsLine = lineOf({parts.turnsTitle, parts.turnsValue});
    parts.scoreValue = smallValue(score);
    parts.scoreTitle = titleLabel("SCORE");
    parts.scoreLine = lineOf({parts.scoreTitle, parts.scoreValue});
    // The order of adding sets the order on screen: score above turns, although the turns line was
    // built first.
    parts.box->addNode(parts.scoreLine);
    parts.box->addNode(parts.turnsLine);
    parts.box->hugContents();
    return parts;
}

// [SECTION] Coins

StatusRows::CoinBox StatusRows::makeCoinBox(int gold, int silver, Widget::TouchCallback onTap) {
    CoinBox parts;
    parts.box = MyVBox::create();
    parts.box->alignment = MyVBox::AlignmentRight;
    parts.box->spacing = kBoxSpacing;
    // Builds one coin line and passes its label and image out through the pointers, since the
    // returned line alone would not give the caller the pieces showCount needs. The label starts
    // in the title style and its "SCORE" text is replaced by the count.
    auto coinLine = [](int count, const char* picture, Text** label, engine::Node** image) {
        *label = addScoreTitleLabel();
        (*label)->setString(std::to_string(count));
        // A missing picture is logged by the image view; the count is still shown.
        engine::ui::ImageView* coin = engine::ui::ImageView::create(picture);
        *image = coin;
        return lineOf({*label, coin});
    };
    parts.goldLine = coinLine(gold, "res/gold-coin.png", &parts.goldLabel, &parts.goldImage);
    parts.silverLine = coinLine(silver, "res/silver-coin.png", &parts.silverLabel, &parts.silverImage);
    parts.box->addNode(parts.goldLine);
    parts.box->addNode(parts.silverLine);
    parts.box->hugContents();
    // Touch is switched on only when there is a handler; an empty callback leaves the box's touch
    // setting as created.
    if (onTap) {
        parts.box->setTouchEnabled(true);
        parts.box->addTouchEventListener(std::move(onTap));
    }
    return parts;
}

bool StatusRows::showCount(Text* label, engine::Node* image, MyHBox* line, MyVBox* box, int count) {
    // The assert stops debug builds; where asserts are compiled out, the check below turns a null
    // label into a plain false.
    assert(label && "showCount needs the label of the coin line");
    if (!label) return false;
    const std::string text = std::to_string(count);
    // The label's own text serves as the record of the last count: asking for 12 while "12" is
    // shown returns early, with no refit and no pulse.
    if (label->getString() == text) return false;
    label->setString(text);
    // Going from "9" to "10" widens the label, so the line is refitted first and the box after it,
    // as the box measures its lines.
    if (line) line->hugContents(true);
    if (box) box->hugContents();
    pulse(label);
    pulse(image);
    return true;
}

// [SECTION] Rows

MyHBox* StatusRows::makeScoreRow(float width, Widget* turnsAndScore, Widget* runningTotal, Widget* coinBox) {
    MyHBox* row = MyHBox::create();
    // The width is fixed before the pieces go in, and the closing hugContents(false) keeps it,
    // unlike the lines of the boxes, which shrink to their contents.
    row->setContentSize(Size(width, 0));
    for (Widget* piece : {turnsAndScore, runningTotal, coinBox})
        if (piece) row->addNode(piece);
    row->hugContents(false);
    return row;
}

StatusRows::BottomButtons StatusRows::makeBottomButtonsRow(float boardWidth, Widget::TouchCallback onMenu,
                                                           Widget::TouchCallback onHint,
                                                           Widget::TouchCallback onItems) {
    BottomButtons parts;
    parts.row = MyHBox::create();
    // A board 320 wide gives a row of 310; one narrower than the inset, say 6, gives 0 instead of
    // -4.
    parts.row->setContentSize(Size(std::max(boardWidth - kSideRowInset, 0.f), 0));
    // Captures parts by reference and adds each button to the row itself, so the calls below also
    // fix the left-to-right order.
    auto sideButton = [&](const char* picture, const char* title, Widget::TouchCallback handler) {
        LeftImageButton* button = LeftImageButton::create();
        button->loadTextureNormal(picture);
        button->setTitleFontName(Utilities::normalFont());
        button->setTitleFontSize(kSideButtonFontSize);
        button->setTitleColor(kSideButtonTitleColor);
        button->setTitleText(tr(title));
        button->addTouchEventListener(std::move(handler));
        parts.row->addNode(button);
        return button;
    };
    parts.menu = sideButton("res/menu-side-icon.png", "MENU", std::move(onMenu));
    parts.hint = sideButton("res/hint-side-icon.png", "HINT", std::move(onHint));
    parts.items = sideButton("res/items-side-icon.png", "ITEMS", std::move(onItems));
    parts.row->hugContents(false);
    return parts;
}

// [SECTION] How to earn coins

std::string StatusRows::howToEarnCoinsText() {
    // The constant fills the %d, so the text reads "every 10 turns" and follows any change to it.
    // The two literals join into one string; the space ending the first keeps "removing" and
    // "yellow" apart.
    return Format::localized("For every %d turns, you will get 1 SILVER coin. GOLD coins can be earned by removing "
                             "yellow tiles or completing a level.",
                             kTurnsPerSilverCoin);
}

AlertLayer* StatusRows::showHowToEarnCoinsAlert(engine::Node* parent, AlertLayerDelegate* delegate) {
    AlertLayer* alert = AlertLayer::showAlert(tr("HOW TO EARN COINS"), howToEarnCoinsText(), delegate, parent);
    alert->showWithAnimation(true);
    return alert;
}

// [SECTION] Night mode

engine::Color4B StatusRows::backgroundColor(bool nightMode) { return nightMode ? kNightColor : kDayColor; }

void StatusRows::paintBackground(engine::LayerColor* layer, bool nightMode) {
    assert(layer && "paintBackground needs the layer to paint");
    if (!layer) return;
    const engine::Color4B colour = backgroundColor(nightMode);
    // The layer takes colour and opacity separately, so the alpha dropped by the three-part colour
    // is applied on its own in the next call.
    layer->setColor(engine::Color3B{colour.r, colour.g, colour.b});
    layer->setOpacity(colour.a);
}
