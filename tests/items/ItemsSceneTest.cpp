#include "items/ItemsScene.h"

#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "engine/base/RefPtr.h"
#include "engine/host/SceneProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "items/GachaScene.h"
#include "items/Inventory.h"
#include "items/ItemsSceneCallback.h"
#include "tests/game/overlays/OverlayTest.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"

namespace {

using bridge::test::RecordingHost;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Text;

// Plays the play screen's part: removes the overlay, and commits the store as its save does.
struct RecordingOwner : ItemsSceneCallback {
    void didTapBackButton(ItemsScene* inventory) override {
        ++backs;
        inventory->removeFromParent();
    }
    void didSelectItemToUse(GameItem item, ItemsScene* inventory) override {
        used.push_back(item);
        commitsBeforeUse = engine::SettingsStore::getInstance().commitCount();
        inventory->removeFromParent();
        engine::SettingsStore::getInstance().flush();
    }
    void didGacha(GachaType gacha, int* gold, int* silver) override {
        payments.push_back(gacha);
        if (GachaPrice::isRare(gacha)) {
            *gold -= 10;
            engine::SettingsStore::getInstance().setInt(StoredKeys::NUM_OF_STARS_KEY, *gold);
        } else {
            *silver -= 2;
            engine::SettingsStore::getInstance().setInt(StoredKeys::NUM_OF_SILVERS_KEY, *silver);
        }
        engine::SettingsStore::getInstance().flush();
    }
    int backs = 0;
    std::vector<GameItem> used;
    std::vector<GachaType> payments;
    uint64_t commitsBeforeUse = 0;
};

GameItemAndCount entry(GameItemType type, int count) { return {GameItem::itemForType(type), count}; }

std::string describe(const std::vector<GameItemAndCount>& entries) {
    std::string text;
    for (const GameItemAndCount& e : entries) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e.item.type) + ":" + std::to_string(e.count);
    }
    return text;
}

class ItemsOverlay : public overlay_test::OverlayTest {
protected:
    // Stores `entries` as the game would have, then opens the overlay over the scene.
    ItemsScene* open(const std::vector<GameItemAndCount>& entries, int gold = 0, int silver = 0) {
        Inventory::save(store(), entries);
        ItemsScene* inventory = ItemsScene::create();
        inventory->setDelegate(&owner);
        inventory->setGoldCount(gold);
        inventory->setSilverCount(silver);
        scene->addChild(inventory, 1000);
        inventory->showWithAnimation(true);
        advance(0.3f);
        held.push_back(inventory);
        return inventory;
    }
    static std::string storedInventory() { return describe(Inventory::load(store())); }
    static engine::ui::TableViewCell* row(ItemsScene* inventory, size_t index) {
        return inventory->getTableView()->cellAtIndex(index);
    }
    static Button* alertButton(ItemsScene* inventory, int tag) {
        if (!inventory->getAlertLayer()) return nullptr;
        return dynamic_cast<Button*>(inventory->getAlertLayer()->getPanel()->getChildByTag(tag));
    }

    RecordingOwner owner;
    std::vector<engine::RefPtr<ItemsScene>> held;  // so a test can look at an overlay that left
};

TEST_F(ItemsOverlay, ListsOneRowPerKindWithItsCountOnYellowForFourAndFiveStars) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveRow, 2), entry(GameItemTypeFlipBlock, 1),
                                  entry(GameItemTypeRemoveFourBlocks, 3), entry(GameItemTypeReplaceAllBlocks, 1)});
    EXPECT_EQ(inventory->getTitleText()->getString(), "MY ITEMS");
    EXPECT_EQ(inventory->getNoItemsLabel(), nullptr);
    ASSERT_EQ(inventory->getTableView()->getShownCellCount(), 4u);
    struct Row {
        const char* name;
        const char* count;
        const char* picture;
    };
    const Row rows[] = {
        {"Remove all tiles in a row", "x 2", "res/item-row-yellow.png"},
        {"Flip a block", "x 1", "res/item-row-blue.png"},
        {"Remove four blocks", "x 3", "res/item-row-blue.png"},  // rare, but 3 stars
        {"Replace all blocks with numbers and operators", "x 1", "res/item-row-yellow.png"},
    };
    float previousTop = 1e9f;
    for (size_t i = 0; i < 4; ++i) {
        engine::ui::TableViewCell* cell = row(inventory, i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(dynamic_cast<Text*>(cell->getChildByTag(ItemsScene::kRowNameTag))->getString(), rows[i].name);
        EXPECT_EQ(dynamic_cast<Text*>(cell->getChildByTag(ItemsScene::kRowCountTag))->getString(), rows[i].count);
        EXPECT_EQ(cell->getChildByTag(ItemsScene::kRowBackgroundTag)->getName(), rows[i].picture);
        const float top = centreOf(cell).y;
        EXPECT_LT(top, previousTop) << "row " << i << " lies below the one before";
        previousTop = top;
    }
    EXPECT_EQ(ItemsScene::cellSizeForGameItem(GameItem::itemForType(GameItemTypeFlipBlock)).height,
              ItemsScene::labelSizeForGameItem(GameItem::itemForType(GameItemTypeFlipBlock)).height + 40.f);
    EXPECT_GT(ItemsScene::labelSizeForGameItem(GameItem::itemForType(GameItemTypeThreeOperators)).height,
              ItemsScene::labelSizeForGameItem(GameItem::itemForType(GameItemTypeFlipBlock)).height)
        << "a long name wraps onto more lines and makes a taller row";
}

TEST_F(ItemsOverlay, ShowsNoItemsWhenEmptyAndPaintsTheHostItsColour) {
    ItemsScene* inventory = open({});
    ASSERT_NE(inventory->getNoItemsLabel(), nullptr);
    EXPECT_EQ(inventory->getNoItemsLabel()->getString(), "NO ITEMS");
    EXPECT_EQ(centreOf(inventory->getNoItemsLabel()), Vec2(160, 240));
    EXPECT_EQ(inventory->getTableView()->getShownCellCount(), 0u);
    EXPECT_EQ(host->calls(), std::vector{RecordingHost::backgroundColor(255, 44, 62, 80)});
    // Every part of the box is on screen, BACK included.
    const engine::Rect visible(engine::Director::getInstance().getVisibleOrigin(),
                               engine::Director::getInstance().getVisibleSize());
    for (engine::Node* part : {static_cast<engine::Node*>(inventory->getTitleText()),
                               static_cast<engine::Node*>(inventory->getMoreItemsButton()),
                               static_cast<engine::Node*>(inventory->getBackButton())}) {
        const engine::Vec2 low = part->convertToWorldSpace(Vec2(0, 0));
        const engine::Vec2 high = part->convertToWorldSpace(Vec2(part->getContentSize().width, part->getContentSize().height));
        EXPECT_GE(low.y, visible.minY() - 0.5f);
        EXPECT_LE(high.y, visible.maxY() + 0.5f);
    }
}

TEST_F(ItemsOverlay, CancelClosesOnlyTheAlertAndChangesNothing) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveBlock, 1)});
    tap(centreOf(row(inventory, 0)));
    engine::RefPtr<AlertLayer> alert(inventory->getAlertLayer());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(dynamic_cast<Text*>(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag))->getString(),
              "Remove a block");
    ASSERT_NE(alertButton(inventory, ItemsScene::kOkButtonTag), nullptr);
    EXPECT_EQ(alertButton(inventory, ItemsScene::kOkButtonTag)->getTitleText(), "OK");
    EXPECT_EQ(alertButton(inventory, ItemsScene::kCancelButtonTag)->getTitleText(), "Cancel");
    const uint64_t commits = store().commitCount();
    tap(centreOf(alertButton(inventory, ItemsScene::kCancelButtonTag)));
    EXPECT_EQ(inventory->getAlertLayer(), nullptr);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(inventory->getParent(), scene) << "the inventory stays open";
    EXPECT_EQ(describe(inventory->getEntries()), "2:1");
    EXPECT_EQ(storedInventory(), "2:1");
    EXPECT_EQ(store().commitCount(), commits);
    EXPECT_TRUE(owner.used.empty());
}

TEST_F(ItemsOverlay, AScriptPressesARowByItsItemsName) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveBlock, 1), entry(GameItemTypeFlipBlock, 1)});
    const engine::SceneProbe probe = engine::SceneProbe::ofRunningScene();
    const engine::ProbedButton* row = probe.find("Flip a block");
    ASSERT_NE(row, nullptr) << probe.listing();
    ASSERT_NE(probe.find("BACK"), nullptr);
    tap(row->centre);
    ASSERT_NE(inventory->getAlertLayer(), nullptr);
    EXPECT_EQ(inventory->getSelectedItem().item.type, GameItemTypeFlipBlock);
}

TEST_F(ItemsOverlay, OkSpendsTheItemInTheSameCommitAsTheOwnersSave) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveRow, 1), entry(GameItemTypeFlipBlock, 2),
                                  entry(GameItemTypeRemoveNumber, 1)});
    tap(centreOf(row(inventory, 0)));
    EXPECT_EQ(inventory->getSelectedItem().item.type, GameItemTypeRemoveRow);
    const uint64_t commits = store().commitCount();
    Button* ok = alertButton(inventory, ItemsScene::kOkButtonTag);
    ASSERT_NE(ok, nullptr);
    const Vec2 okAt = centreOf(ok);
    touch(engine::TouchPhase::TouchBegan, okAt);
    touch(engine::TouchPhase::TouchEnded, okAt);
    inventory->didTapUseItemButton(ok, engine::ui::TouchEventType::TouchEventEnded);  // a second OK in the frame
    ASSERT_EQ(owner.used.size(), 1u) << "one confirmation uses one item";
    EXPECT_EQ(owner.used[0].type, GameItemTypeRemoveRow);
    EXPECT_EQ(owner.commitsBeforeUse, commits) << "the spending waits for the owner's commit";
    EXPECT_EQ(store().commitCount(), commits + 1);
    EXPECT_EQ(storedInventory(), "9:2 0:1") << "the last of a kind leaves, the rest keep their order";
    step();
    EXPECT_EQ(inventory->getParent(), nullptr);
}

TEST_F(ItemsOverlay, WithoutAnOwnerOkAndBackOnlySound) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveBlock, 2)});
    inventory->setDelegate(nullptr);
    tap(centreOf(row(inventory, 0)));
    const int sounds = buttonSounds();
    tap(centreOf(alertButton(inventory, ItemsScene::kOkButtonTag)));
    EXPECT_NE(inventory->getAlertLayer(), nullptr) << "nobody takes the item";
    tap(centreOf(alertButton(inventory, ItemsScene::kCancelButtonTag)));
    tap(centreOf(inventory->getBackButton()));
    EXPECT_EQ(buttonSounds(), sounds + 3);
    EXPECT_EQ(describe(inventory->getEntries()), "2:2");
    EXPECT_EQ(inventory->getParent(), scene);
}

TEST_F(ItemsOverlay, BackTellsTheOwner) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveBlock, 2)});
    tap(centreOf(inventory->getBackButton()));
    EXPECT_EQ(owner.backs, 1);
    EXPECT_EQ(inventory->getParent(), nullptr);
    EXPECT_EQ(storedInventory(), "2:2");
}

class ItemsOverlayGacha : public ItemsOverlay {
protected:
    // The gacha scene the inventory pushed, which a won item pops.
    void pushGacha() {
        engine::Director::getInstance().pushScene(engine::Scene::create());
        step();
        ASSERT_EQ(engine::Director::getInstance().getSceneCount(), 2u);
    }
    void expectGachaPopped() {
        step();
        EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    }
};

TEST_F(ItemsOverlayGacha, AWonKindAlreadyOwnedCountsUpInPlaceAndANewOneGoesToTheBottom) {
    ItemsScene* inventory = open({entry(GameItemTypeRemoveRow, 1), entry(GameItemTypeFlipBlock, 1)}, 25, 5);
    pushGacha();
    const uint64_t commits = store().commitCount();
    inventory->didGetItem(GameItemTypeRemoveRow, GachaTypeRare, nullptr);
    EXPECT_EQ(store().commitCount(), commits + 1) << "item, flag and payment in one commit";
    EXPECT_EQ(describe(inventory->getEntries()), "10:2 9:1");
    EXPECT_EQ(storedInventory(), "10:2 9:1");
    EXPECT_TRUE(store().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY));
    EXPECT_EQ(inventory->getGoldCount(), 15);
    expectGachaPopped();
    EXPECT_EQ(dynamic_cast<Text*>(row(inventory, 0)->getChildByTag(ItemsScene::kRowCountTag))->getString(), "x 2");

    pushGacha();
    inventory->didGetItem(GameItemTypeFiveTilesToNumber4, GachaTypeNormal, nullptr);
    EXPECT_EQ(storedInventory(), "10:2 9:1 17:1");
    EXPECT_EQ(inventory->getSilverCount(), 3);
    EXPECT_EQ(owner.payments, (std::vector{GachaTypeRare, GachaTypeNormal}));
    expectGachaPopped();
    EXPECT_EQ(inventory->getTableView()->getShownCellCount(), 3u);
}

TEST_F(ItemsOverlayGacha, GetMoreItemsOpensTheGachaWithTheBalances) {
    ItemsScene* inventory = open({}, 12, 3);
    tap(centreOf(inventory->getMoreItemsButton()));
    advance(0.5f);
    ASSERT_EQ(engine::Director::getInstance().getSceneCount(), 2u);
    GachaScene* gacha = GachaScene::fromScene(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(gacha, nullptr);
    EXPECT_EQ(gacha->getGoldCount(), 12);
    EXPECT_EQ(gacha->getSilverCount(), 3);
}

TEST_F(ItemsOverlayGacha, TheFirstWinTakesNoItemsAway) {
    ItemsScene* inventory = open({}, 0, 2);
    ASSERT_NE(inventory->getNoItemsLabel(), nullptr);
    pushGacha();
    inventory->didGetItem(GameItemTypeRemoveBlock, GachaTypeNormal, nullptr);
    EXPECT_EQ(inventory->getNoItemsLabel(), nullptr);
    EXPECT_EQ(inventory->getTableView()->getShownCellCount(), 1u);
    EXPECT_FALSE(store().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY)) << "only a rare play uses the free one";
    expectGachaPopped();
}

TEST_F(ItemsOverlayGacha, APlayTheBalanceCannotPayStoresNothing) {
    struct Case {
        GachaType gacha;
        int gold, silver;
        GameItemType type;
    };
    const Case cases[] = {
        {GachaTypeRare, 9, 50, GameItemTypeRemoveRow},
        {GachaTypeNormal, 50, 1, GameItemTypeRemoveBlock},
        {GachaTypeNormal, 50, 50, static_cast<GameItemType>(40)},
    };
    for (const Case& c : cases) {
        ItemsScene* inventory = open({entry(GameItemTypeFlipBlock, 1)}, c.gold, c.silver);
        pushGacha();
        const uint64_t commits = store().commitCount();
        inventory->didGetItem(c.type, c.gacha, nullptr);
        EXPECT_EQ(store().commitCount(), commits);
        EXPECT_EQ(storedInventory(), "9:1");
        EXPECT_TRUE(owner.payments.empty());
        expectGachaPopped();
        inventory->removeFromParent();
    }
}

}  // namespace
