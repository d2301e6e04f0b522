// The inventory drawn as a player sees it, in a phone-shaped frame (PictureFrame); the checks
// read back the pixels that tell a yellow row from a blue one.

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "items/Inventory.h"
#include "items/ItemsScene.h"
#include "tests/game/overlays/PictureFrame.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"

namespace {

using engine::Color4B;
using engine::Vec2;

class InventoryPictures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::SettingsStore::openSharedInMemory();
        audio = std::make_unique<engine::test::RecordingAudioEngine>();
        bridgeHost = std::make_unique<bridge::test::RecordingHost>();
        frame = std::make_unique<overlay_test::PictureFrame>();
        ASSERT_TRUE(frame->isReady());
        engine::Director::getInstance().runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        frame.reset();
        engine::Director::getInstance().reset();
        bridgeHost.reset();
        audio.reset();
        engine::SettingsStore::openSharedInMemory();
    }
    ItemsScene* show(const std::vector<GameItemAndCount>& entries) {
        Inventory::save(engine::SettingsStore::getInstance(), entries);
        ItemsScene* inventory = ItemsScene::create();
        engine::Director::getInstance().getRunningScene()->addChild(inventory, 1000);
        inventory->showWithAnimation(true);
        frame->host().advance(0.5f);
        return inventory;
    }
    // The colour of a row's picture just right of its name's start.
    Color4B rowColour(ItemsScene* inventory, size_t index) {
        engine::Node* background =
            inventory->getTableView()->cellAtIndex(index)->getChildByTag(ItemsScene::kRowBackgroundTag);
        const engine::Size size = background->getContentSize();
        return frame->host().pixelAt(background->convertToWorldSpace(Vec2(6, size.height * 0.5f)));
    }

    std::unique_ptr<engine::test::RecordingAudioEngine> audio;
    std::unique_ptr<bridge::test::RecordingHost> bridgeHost;
    std::unique_ptr<overlay_test::PictureFrame> frame;
};

GameItemAndCount entry(GameItemType type, int count) { return {GameItem::itemForType(type), count}; }

TEST_F(InventoryPictures, RowsAreYellowForFourAndFiveStarsAndBlueOtherwise) {
    ItemsScene* inventory = show({entry(GameItemTypeReplaceAllBlocks, 1), entry(GameItemTypeFlipBlock, 3),
                                  entry(GameItemTypeRemoveRow, 2), entry(GameItemTypeFiveTilesToNumber4, 1),
                                  entry(GameItemTypeThreeOperators, 1), entry(GameItemTypeRemoveOddNumbers, 2)});
    frame->save("items-inventory");
    for (size_t i : {0u, 2u}) {
        const Color4B c = rowColour(inventory, i);
        EXPECT_GT(c.r, 200) << "row " << i << " is yellow";
        EXPECT_LT(c.b, 100) << "row " << i << " is yellow";
    }
    for (size_t i : {1u, 3u}) {
        const Color4B c = rowColour(inventory, i);
        EXPECT_GT(c.b, c.r + 60) << "row " << i << " is blue";
    }

    frame->host().tap(inventory->getTableView()->cellAtIndex(1)->convertToWorldSpace(Vec2(60, 20)));
    frame->host().advance(0.5f);
    ASSERT_NE(inventory->getAlertLayer(), nullptr);
    frame->save("items-confirm");
}

TEST_F(InventoryPictures, AnEmptyInventorySaysSo) {
    ItemsScene* inventory = show({});
    ASSERT_NE(inventory->getNoItemsLabel(), nullptr);
    frame->save("items-empty");
}

}  // namespace
