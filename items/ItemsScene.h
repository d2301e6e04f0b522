#pragma once
// MY ITEMS: the full-screen inventory overlay the play screen puts over itself. It lists the
// items the player owns, one row per kind with its count (yellow rows for 4 and 5 stars, blue for
// the rest), asks before an item is used, takes the used item off the stock and hands it to its
// owner, and opens the gacha to win more. It owns the stored inventory: it reads it when it is
// made and stages it after every change (see Inventory.h and ItemsSceneCallback.h for when the
// stage is committed). Sizes in design points. Main thread only.
//
// Made with create(); the owner then sets the delegate and the two coin balances, adds it to
// its scene and runs showWithAnimation(true).

#include <vector>

#include "engine/ui/TableView.h"
#include "items/GachaSceneCallback.h"
#include "items/InventoryCodec.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class Button;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class AlertLayer;
class ItemsSceneCallback;
class MyVBox;

class ItemsScene : public LayerAppearAnimation,
                   public engine::ui::TableViewDataSource,
                   public engine::ui::TableViewDelegate,
                   public GachaSceneCallback {
public:
    static constexpr engine::Color4B kColor{44, 62, 80, 255};
    static constexpr engine::Color3B kBoxColor{135, 179, 233};
    static constexpr int kRowBackgroundTag = 1000;
    static constexpr int kRowNameTag = 1001;
    static constexpr int kRowCountTag = 1002;
    static constexpr int kOkButtonTag = 1002;
    static constexpr int kCancelButtonTag = 1003;
    static constexpr int kNoItemsZOrder = 10;
    static constexpr float kRowFontSize = 14.f;

    // A new, autoreleased overlay holding the stored inventory.
    static ItemsScene* create();

    // [SECTION] Set by the owner before showing
    // Borrowed: the owner must outlive the overlay or clear it.
    void setDelegate(ItemsSceneCallback* delegate) { delegate_ = delegate; }
    ItemsSceneCallback* getDelegate() const { return delegate_; }
    void setGoldCount(int gold) { goldCount_ = gold; }
    void setSilverCount(int silver) { silverCount_ = silver; }
    int getGoldCount() const { return goldCount_; }
    int getSilverCount() const { return silverCount_; }

    // [SECTION] Rows
    // The width and height of an item's name as laid out in a row.
    static engine::Size labelSizeForGameItem(const GameItem& item);
    // (visible width, name height + 40).
    static engine::Size cellSizeForGameItem(const GameItem& item);
    // Shows "NO ITEMS" in the middle when the list is empty, and takes it away otherwise.
    void showNoItemsLabelIfNecessary();
    // Stages both stored blobs of the entries, without committing.
    void saveItems();

    // [SECTION] Buttons (each acts on the end of a tap and plays the button sound first)
    void didTapBackButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapMoreItemsButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapUseItemButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapCancelUseItemButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] The gacha
    // A play won an item of kind `type`: it joins the list and is paid through the delegate in
    // one commit, then the gacha scene is popped. A play the balances cannot pay, or with no
    // delegate to pay it, stores nothing.
    void didGetItem(GameItemType type, GachaType gacha, GachaScene* scene) override;

    // [SECTION] Table view
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, size_t index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, size_t index) override;
    size_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    // Touching a row asks whether to use its item.
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    // [SECTION] State, for tests and the state dump; nodes borrowed while the overlay lives
    const std::vector<GameItemAndCount>& getEntries() const { return entries_; }
    const GameItemAndCount& getSelectedItem() const { return selectedItem_; }
    engine::ui::TableView* getTableView() const { return tableView_; }
    engine::ui::Text* getNoItemsLabel() const { return noItemsLabel_; }
    AlertLayer* getAlertLayer() const { return alertLayer_; }
    engine::ui::Text* getTitleText() const { return title_; }
    engine::ui::Button* getMoreItemsButton() const { return moreItemsButton_; }
    engine::ui::Button* getBackButton() const { return backButton_; }

protected:
    ItemsScene();
    ~ItemsScene() override;
    bool init();
    void onEnterTransitionDidFinish() override;

private:
    void fillRow(engine::ui::TableViewCell* cell, const GameItemAndCount& entry);

    std::vector<GameItemAndCount> entries_;
    int goldCount_ = 0;
    int silverCount_ = 0;
    GameItemAndCount selectedItem_;
    // An item was handed to the delegate; later taps on OK find nothing to use.
    bool hasUsedItem_ = false;
    ItemsSceneCallback* delegate_ = nullptr;  // borrowed, see setDelegate

    // Children of this overlay (or of its box), borrowed while it lives; the alert and the label
    // are forgotten when they go.
    MyVBox* box_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::TableView* tableView_ = nullptr;
    engine::ui::Button* moreItemsButton_ = nullptr;
    engine::ui::Button* backButton_ = nullptr;
    engine::ui::Text* noItemsLabel_ = nullptr;
    AlertLayer* alertLayer_ = nullptr;
};
