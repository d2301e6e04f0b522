/*
 * Builds the inventory overlay as a vertical box of title, table and two buttons, and keeps its
 * rows in step with one in-memory list, entries_. The table asks back for row count, sizes and
 * cells, so the list is loaded before the table is made and reloaded into it after a win. A
 * touched row is copied and confirmed in an alert; OK takes it off the list, stages the list and
 * passes the item to the delegate. A gacha win comes back through didGetItem, which adds, stages
 * and then has the delegate pay. Staging comes before the delegate call both times, because the
 * delegate's commit is what stores it.
 */
#include "items/ItemsScene.h"

#include <algorithm>
#include <string>

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionSlideInR.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "items/GachaScene.h"
#include "items/Inventory.h"
#include "items/ItemsSceneCallback.h"
#include "ui/AlertLayer.h"
#include "ui/LayoutWrapper.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"
#include "ui/Utilities.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::TableView;
using engine::ui::TableViewCell;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {


constexpr float kBoxSpacing = 20.f;
constexpr float kSpacerHeight = 20.f;
constexpr float kTitleFontSize = 17.f;
constexpr float kTitleInset = 40.f;
constexpr float kRowPadding = 40.f;    // a row is its name's height plus this
constexpr float kRowGap = 8.f;         // between one row's picture and the next
constexpr float kRowInset = 10.f;      // the row picture's margin left and right
constexpr float kNameX = 20.f;
constexpr float kCountWidth = 50.f;
constexpr float kCountFontSize = 12.f;
constexpr float kNoItemsFontSize = 10.f;

Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }
Vec2 visibleOrigin() { return engine::Director::getInstance().getVisibleOrigin(); }

// Only the width is stretched. The height stays that of a standard button, which init counts twice
// when it works out the list's height.
Button* boxButton(const char* title, const char* image, float width) {
    Button* button = Utilities::createButton(tr(title), image);
    button->setContentSize(Size(width, button->getContentSize().height));
    return button;
}

}  // namespace

ItemsScene::ItemsScene() : LayerAppearAnimation(kColor) {}

ItemsScene::~ItemsScene() {
    // The table holds this overlay as plain data source and delegate pointers, so they are cut
    // before the members are gone; a late callback would otherwise reach a half-destroyed object.
    // The pointer is null if init never made the table.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

ItemsScene* ItemsScene::create() {
    auto* overlay = new ItemsScene();
    overlay->autorelease();
    overlay->init();
    return overlay;
}

bool ItemsScene::init() {
    // Starts fully transparent; the owner's showWithAnimation brings it into view.
    setOpacity(0);
    Utilities::swallowTouchesAsModal(this);
    // Must come before the table is created, since the table's callbacks read entries_.
    entries_ = Inventory::load(engine::SettingsStore::getInstance());

    const Size visible = visibleSize();
    const Vec2 origin = visibleOrigin();
    box_ = MyVBox::create();
    box_->spacing = kBoxSpacing;
    box_->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::BackGroundColorSolid);
    box_->setBackGroundColor(kBoxColor);
    box_->setContentSize(visible);
    addChild(box_);

    title_ = Text::create(tr("MY ITEMS"), Utilities::normalFont(), int(kTitleFontSize));
    title_->setTextHorizontalAlignment(engine::TextHAlignment::HAlignCenter);
    // A fixed width with height 0 lets a long translated title wrap; the height measured on the
    // next line then counts against the list's share.
    title_->setTextAreaSize(Size(visible.width - kTitleInset, 0.f));
    title_->setContentSize(sizeThatFits(title_));
    box_->addNode(title_);
    box_->addNode(Utilities::emptyWidgetWithSize(Size(visible.width, kSpacerHeight)));

    // The list takes what the title, the two buttons and the gaps leave, measured on a standard
    // button that is never shown.
    const float buttonHeight = Utilities::createButton(tr("GET ITEMS"), "res/fill-button-green.png")->getContentSize().height;
    // For example, 568 visible, buttons of 44 and a title of 30 leave 568 - 88 - 30 - 20 - 20 =
    // 410 for the list.
    const float listHeight =
        visible.height - 2 * buttonHeight - title_->getContentSize().height - kBoxSpacing - kSpacerHeight;
    const Size listSize(visible.width, listHeight);
    tableView_ = TableView::create(this, listSize);
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(TableView::VerticalFillOrder::FillTopDown);
    LayoutWrapper* wrapper = LayoutWrapper::create();
    wrapper->setContentSize(listSize);
    wrapper->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::BackGroundColorSolid);
    wrapper->setBackGroundColor(engine::Color3B(kColor.r, kColor.g, kColor.b));
    wrapper->addNode(tableView_);
    box_->addNode(wrapper);

    const float boxWidth = box_->getContentSize().width;
    moreItemsButton_ = boxButton("GET MORE ITEMS", "res/fill-button-light-green.png", boxWidth);
    moreItemsButton_->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapMoreItemsButton(sender, type); });
    box_->addNode(moreItemsButton_);
    backButton_ = boxButton("BACK", "res/fill-button-dark-green.png", boxWidth);
    backButton_->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapBackButton(sender, type); });
    box_->addNode(backButton_);

    box_->hugContents();
    // The list's share above leaves out the margins the box puts around the title and between its
    // other nodes, so the box would reach past the screen and hide BACK: the list gives them up.
    const float overflow = box_->getContentSize().height - visible.height;
    if (overflow > 0.f) {
        // With a list of 410 and a box that came out at 608 on a 568 screen, the overflow is 40
        // and the list shrinks to 370. The floor of 0 keeps a very small screen from giving a
        // negative height. Table and wrapper must get the same size, or the wrapper's colour and
        // the rows would no longer cover the same area.
        const Size fitted(visible.width, std::max(0.f, listHeight - overflow));
        tableView_->setContentSize(fitted);
        wrapper->setContentSize(fitted);
        // Measured again so that the centring below works with the reduced height.
        box_->hugContents();
    }
    box_->setAnchorPoint(Vec2(0.5f, 0.5f));
    box_->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // Comes after the last resize, so the rows are laid out for the final list size.
    tableView_->reloadData();
    showNoItemsLabelIfNecessary();
    return true;
}

void ItemsScene::onEnterTransitionDidFinish() {
    LayerAppearAnimation::onEnterTransitionDidFinish();
    NativeBridge::getInstance().setBackgroundColor(kColor);
}

// [SECTION] Rows

Size ItemsScene::labelSizeForGameItem(const GameItem& item) {
    // Three quarters of the screen less 30, plus 20: a visible width of 320 gives 290 * 0.75 + 20
    // = 237.5. The name wraps at this width, so it also decides the row's height.
    const float width = (visibleSize().width - 30.f) * 0.75f + 20.f;
    const std::string font = Utilities::normalFont();
    // This label is built only to be measured and is never added to a parent; the RefPtr holds it
    // while its height is read. The fixed width and the height of 0 make the text wrap and grow
    // downwards.
    engine::RefPtr<engine::Label> label(
        font.empty() ? engine::Label::createWithSystemFont(item.stringRepresentation(), "", kRowFontSize, Size(width, 0.f))
                     : engine::Label::createWithTTF(item.stringRepresentation(), font, kRowFontSize, Size(width, 0.f)));
    // With the system font, lines may break only at spaces, so a word is not split in the middle.
    if (font.empty()) label->setLineBreakWithoutSpace(false);
    return Size(width, label->getContentSize().height);
}

Size ItemsScene::cellSizeForGameItem(const GameItem& item) {
    return Size(visibleSize().width, labelSizeForGameItem(item).height + kRowPadding);
}

// Works on new and reused cells alike. The three children are looked up by tag and created only if
// absent, with the settings that never change; whatever depends on the entry is set again on each
// call, or a reused cell would go on showing its former item.
void ItemsScene::fillRow(TableViewCell* cell, const GameItemAndCount& entry) {
    const Size cellSize = cellSizeForGameItem(entry.item);
    const char* picture = entry.item.isShownAsRare() ? "res/item-row-yellow.png" : "res/item-row-blue.png";
    auto* background = dynamic_cast<ImageView*>(cell->getChildByTag(kRowBackgroundTag));
    if (!background) {
        background = ImageView::create();
        background->setTag(kRowBackgroundTag);
        background->setScale9Enabled(true);
        background->setAnchorPoint(Vec2(0.f, 0.f));
        background->setPosition(Vec2(kRowInset, 0.f));
        cell->addChild(background, 2);
    }
    background->loadTexture(picture);
    background->setName(picture);  // which picture the row shows, for the state dump and tests
    // The picture is kRowGap shorter than the cell and sits at its bottom, which leaves the gap
    // above it. A name 20 high makes a cell of 60 and a picture of 52.
    background->setContentSize(Size(visibleSize().width - 2 * kRowInset, cellSize.height - kRowGap));
    const Size rowSize = background->getContentSize();

    auto* name = dynamic_cast<Text*>(cell->getChildByTag(kRowNameTag));
    if (!name) {
        name = Text::create("", Utilities::normalFont(), int(kRowFontSize));
        name->setTag(kRowNameTag);
        name->setTextColor(engine::Color4B(255, 255, 255, 255));
        // Lets the size set below hold instead of shrinking to the text, so the name wraps just as
        // it was measured for the row height.
        name->ignoreContentAdaptWithSize(false);
        name->setTouchEnabled(true);
        // The label takes touches so that it can be found and pressed, but must not swallow them,
        // or the table would never see a tap on the name.
        name->setSwallowTouches(false);
        cell->addChild(name, 4);
    }
    name->setString(entry.item.stringRepresentation());
    // Scripts find a row by its item's name (`press Flip a block`); the touch still goes on to
    // the table, which opens the confirmation.
    name->setName(name->getString());
    name->setContentSize(labelSizeForGameItem(entry.item));
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(Vec2(kNameX, rowSize.height * 0.5f));

    auto* count = dynamic_cast<Text*>(cell->getChildByTag(kRowCountTag));
    if (!count) {
        count = Text::create("", Utilities::normalFont(), int(kCountFontSize));
        count->setTag(kRowCountTag);
        count->setTextColor(engine::Color4B(255, 255, 255, 255));
        count->setTextHorizontalAlignment(engine::TextHAlignment::HAlignCenter);
        count->setTextAreaSize(Size(kCountWidth, 0.f));
        count->setAnchorPoint(Vec2(1.f, 0.5f));
        cell->addChild(count, 4);
    }
    count->setString("x " + std::to_string(entry.count));
    count->setContentSize(sizeThatFits(count));
    // Positions are in the cell's coordinates, while the picture starts at kRowInset. At a visible
    // width of 320 the picture runs from 10 to 310 and the count's right edge is at 300, 10 inside
    // it.
    count->setPosition(Vec2(rowSize.width, rowSize.height * 0.5f));
}

void ItemsScene::showNoItemsLabelIfNecessary() {
    if (!entries_.empty()) {
        if (noItemsLabel_) noItemsLabel_->removeFromParent();
        noItemsLabel_ = nullptr;
        return;
    }
    // A second label would overwrite the pointer to the first, which could then no longer be taken
    // away.
    if (noItemsLabel_) return;
    const Size visible = visibleSize();
    const Vec2 origin = visibleOrigin();
    noItemsLabel_ = Text::create(tr("NO ITEMS"), Utilities::normalFont(), int(kNoItemsFontSize));
    noItemsLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    noItemsLabel_->setPosition(Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
    addChild(noItemsLabel_, kNoItemsZOrder);
}

void ItemsScene::saveItems() { Inventory::stage(engine::SettingsStore::getInstance(), entries_); }

// [SECTION] Table view

Size ItemsScene::tableCellSizeForIndex(TableView*, size_t index) {
    // An index past the end gets an empty size instead of reading outside the list.
    return index < entries_.size() ? cellSizeForGameItem(entries_[index].item) : Size();
}

TableViewCell* ItemsScene::tableCellAtIndex(TableView* table, size_t index) {
    // Takes a cell that has scrolled out of view if there is one; fillRow then replaces its
    // content.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    if (index < entries_.size()) fillRow(cell, entries_[index]);
    return cell;
}

size_t ItemsScene::numberOfCellsInTableView(TableView*) { return entries_.size(); }

void ItemsScene::tableCellTouched(TableView*, TableViewCell* cell) {
    Utilities::playButtonEffect();
    // One alert at a time: while alertLayer_ is set, touching another row cannot change
    // selectedItem_ under the open question. The index check covers a cell that no longer matches
    // an entry.
    if (!cell || cell->getIdx() >= entries_.size() || alertLayer_) return;
    // A copy, not a reference: spending changes entries_, and the item is still needed afterwards
    // for the delegate.
    selectedItem_ = entries_[cell->getIdx()];

    // "OK" is the same word in every language the game speaks.
    Button* ok = Utilities::createButton("OK", "res/fill-button-yellow.png");
    ok->setTag(kOkButtonTag);
    ok->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapUseItemButton(sender, type); });
    Button* cancel = Utilities::createButton(tr("Cancel"), "res/fill-button-dark-green.png");
    cancel->setTag(kCancelButtonTag);
    cancel->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapCancelUseItemButton(sender, type); });
    alertLayer_ = AlertLayer::showAlert(tr("Are you sure you want to use this item?"),
                                        selectedItem_.item.stringRepresentation(), {ok, cancel}, this);
    alertLayer_->showWithAnimation(true);
}

// [SECTION] Buttons

void ItemsScene::didTapUseItemButton(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // Without a delegate nothing is spent, as nobody could apply the item. The flag is set before
    // the stock is touched and is not set back here, so one overlay hands out at most one item
    // however often OK is tapped.
    if (!delegate_ || hasUsedItem_) return;
    hasUsedItem_ = true;
    if (Inventory::spend(entries_, selectedItem_.item.type)) saveItems();
    // The delegate removes this overlay; nothing of it is touched after the call.
    delegate_->didSelectItemToUse(selectedItem_.item, this);
}

void ItemsScene::didTapCancelUseItemButton(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (alertLayer_) alertLayer_->removeFromParent();
    // Clearing the pointer is what lets tableCellTouched open an alert again.
    alertLayer_ = nullptr;
}

void ItemsScene::didTapBackButton(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (delegate_) delegate_->didTapBackButton(this);
}

void ItemsScene::didTapMoreItemsButton(Widget*, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    engine::Scene* gacha = GachaScene::createScene(goldCount_, silverCount_, this);
    if (!gacha) {
        engine::log("inventory: the gacha scene could not be built");
        return;
    }
    // Pushed, not replaced: the scene with this overlay stays on the stack below, so the overlay
    // is there to receive didGetItem and popScene returns to it.
    engine::Director::getInstance().pushScene(engine::TransitionSlideInR::create(0.3f, gacha));
}

// [SECTION] The gacha

void ItemsScene::didGetItem(GameItemType type, GachaType gacha, GachaScene*) {
    // The order of the tests matters: add changes entries_, so it runs only once a delegate is
    // there and the balance covers the play.
    if (!delegate_ || !GachaPrice::canAfford(gacha, goldCount_, silverCount_) || !Inventory::add(entries_, type)) {
        engine::log("inventory: a gacha play that cannot be paid (kind %d, gacha %d, %d gold, %d silver) stores nothing",
                    int(type), int(gacha), goldCount_, silverCount_);
    } else {
        // The first item won into an empty list has to take the NO ITEMS label away.
        showNoItemsLabelIfNecessary();
        tableView_->reloadData();
        // Staged with the item, committed by the payment: a kill finds both or neither.
        saveItems();
        if (GachaPrice::isRare(gacha)) engine::SettingsStore::getInstance().setBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, true);
        // The balances go by pointer, so the receiver's new value lands in this overlay and the
        // next play is checked against it.
        delegate_->didGacha(gacha, &goldCount_, &silverCount_);
    }
    // Runs on both paths, so a refused play also leaves the gacha scene.
    engine::Director::getInstance().popScene();
}
