// Items on the play screen: ITEMS opens the inventory, an item changes the board model at once and
// the tiles after, the level hears of the use, the board settles (touch back, game-over check),
// and every way out leaves a playable board or the game-over overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameRandom.h"
#include "core/StoredKeys.h"
#include "engine/host/SceneProbe.h"
#include "game/BoardChanges.h"
#include "game/GameOver.h"
#include "items/Inventory.h"
#include "items/ItemEffect.h"
#include "items/ItemsScene.h"
#include "tests/game/BoardRows.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using play::boardFromRows;

constexpr int kLevelWithUseItemGoal = 5;
constexpr std::uint32_t kItemSeed = 77;

// Chains to 9 everywhere, five blocks (0 dot down, 7 left, 14 and 18 right, 24 up), even and odd
// numbers: every kind of item can act on it.
const Board kBoard = boardFromRows({
    "4 + 5 x U",
    "2 - 3 R 6",
    "3 x 3 - R",
    "8 + L x 9",
    "B + 5 - 2",
});
// No chain left: numbers only.
const Board kStuck = boardFromRows({"1 2 3 4 5", "6 7 8 9 1", "2 3 4 5 6", "7 8 9 1 2", "3 4 5 6 7"});

template <class T>
T* childOf(const engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

bool usedAnItem(const GameLevel* level) {
    return level && std::count(level->completedMissions.begin(), level->completedMissions.end(), MissionUseItem) > 0;
}

class ItemsInPlay : public play::PlayFixture {
protected:
    void own(std::vector<GameItemType> types) {
        std::vector<GameItemAndCount> entries;
        for (GameItemType type : types) Inventory::add(entries, type);
        Inventory::save(store(), entries);
    }
    ItemsScene* inventory() const { return childOf<ItemsScene>(screen); }
    // ITEMS, the row of `type`, OK: the item is used with the item draws seeded.
    void use(GameItemType type) {
        ASSERT_TRUE(press("ITEMS"));
        wait(0.3f);
        ASSERT_NE(inventory(), nullptr);
        ASSERT_TRUE(press(GameItem::itemForType(type).stringRepresentation()));
        wait(0.3f);
        GameRandom::useSeed(kItemSeed);
        ASSERT_TRUE(press("OK"));
    }
};

// The board the play screen should hold once `effect` has been shown: the planned cells applied,
// removed cells' columns fallen; the refilled cells are not known here (they are left out).
Board expectedAfter(const Board& before, const ItemEffect& effect) {
    Board board = before;
    ItemEffects::apply(effect, board);
    if (effect.removesCells()) BoardChanges::applyFalls(board, BoardChanges::fallsAfterRemoving(board, effect.removed));
    return board;
}

const Board kOneBlock = boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x R - 1", "8 + 1 x 9", "4 + 5 - 2"});
const Board kSixBlocks = boardFromRows({"4 + 5 x U", "2 U 3 R 6", "3 x 3 - 1", "8 L L x 9", "B + 5 - 2"});

struct PlayCase {
    GameItemType type;
    const Board* board;
};

// Every kind on a board it can act on, and the edge cases of the block kinds.
std::vector<PlayCase> playCases() {
    std::vector<PlayCase> cases;
    for (int t = 0; t < kGameItemTypeCount; ++t) cases.push_back({static_cast<GameItemType>(t), &kBoard});
    cases.push_back({GameItemTypeRemoveBlock, &kOneBlock});
    cases.push_back({GameItemTypeRemoveTwoBlocks, &kOneBlock});  // changes nothing
    cases.push_back({GameItemTypeRemoveFourBlocks, &kSixBlocks});
    cases.push_back({GameItemTypeFlipBlock, &kOneBlock});
    return cases;
}

TEST_F(ItemsInPlay, EachItemChangesTheModelThenTouchComesBackAfterTheGameOverCheckAndTheLevelHearsOfIt) {
    for (const PlayCase& c : playCases()) {
        const Board& before = *c.board;
        SCOPED_TRACE(GameItem::itemForType(c.type).stringRepresentation() + " on a board of " +
                     std::to_string(BoardChanges::blockCount(before)) + " blocks");
        engine::Director::getInstance().reset();
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        own({c.type, GameItemTypeFlipBlock});
        start(before, 0, 0, kLevelWithUseItemGoal);
        SeededRandomSource same(kItemSeed);
        const ItemEffect planned = ItemEffects::plan(c.type, before, same);
        const Board expected = expectedAfter(before, planned);
        // The game-over check, when the game goes on, opens the first-time coins alert.
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, false);
        store().flush();

        use(c.type);
        if (HasFatalFailure()) return;
        EXPECT_EQ(inventory(), nullptr);
        if (planned.hasEffect) {
            EXPECT_FALSE(screen->isTouchEnabled()) << "no touch while the tiles move";
        } else {
            EXPECT_EQ(screen->getBoardCells(), before);
            step(1);
            EXPECT_TRUE(screen->isTouchEnabled()) << "nothing moves, so the board settles at once";
        }
        if (!planned.removesCells()) {
            EXPECT_EQ(screen->getBoardCells(), expected) << "the model changes at once";
        }
        wait(2.5f);
        if (childOf<GameOver>(screen)) {
            // The refill left no chain (only even numbers stay after "Remove all odd numbers").
            EXPECT_FALSE(screen->canStillPlay()) << "the game-over check ran and ended the game";
        } else {
            EXPECT_TRUE(screen->isTouchEnabled());
            EXPECT_TRUE(screen->isBetweenTurns());
            EXPECT_TRUE(store().getBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, false)) << "the game-over check ran";
        }
        EXPECT_TRUE(usedAnItem(screen->getGameLevel()));

        const Board& now = screen->getBoardCells();
        EXPECT_EQ(now.size(), 25u);
        for (const auto& [index, cell] : expected) {
            ASSERT_TRUE(now.count(index));
            EXPECT_EQ(now.at(index).number, cell.number) << "cell " << index;
            EXPECT_EQ(now.at(index).op, cell.op) << "cell " << index;
            if (cell.isBlock()) {
                EXPECT_EQ(now.at(index).stoneDirection, cell.stoneDirection) << "cell " << index;
            }
        }
        for (const auto& [index, tile] : screen->getTiles()) {
            EXPECT_EQ(tile->getPosition(), screen->getTilePosition(index)) << "tile " << index << " at rest";
            EXPECT_EQ(tile->getScale(), 1.f);
        }
        // Spent, and nothing of the use left uncommitted.
        EXPECT_EQ(Inventory::load(store()).size(), 1u);
        EXPECT_EQ(store().stagedCount(), 0u);
        EXPECT_EQ(SavedGame(store(), "").load(1).board, now) << "the saved game is the board at rest";
    }
}

TEST_F(ItemsInPlay, BackLeavesThePlayableBoardAsItWas) {
    own({GameItemTypeRemoveRow});
    start(kBoard);
    ASSERT_TRUE(press("ITEMS"));
    EXPECT_FALSE(screen->isTouchEnabled()) << "the board takes no touch under the inventory";
    wait(0.3f);
    hostCalls.clear();
    ASSERT_TRUE(press("BACK"));
    step(1);
    EXPECT_EQ(inventory(), nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(hostCalls.calls(), std::vector{bridge::test::RecordingHost::backgroundColor(255, 255, 255, 255)});
    EXPECT_EQ(screen->getBoardCells(), kBoard);
    EXPECT_EQ(Inventory::load(store()).size(), 1u);
}

TEST_F(ItemsInPlay, ItemsWaitsWhileATurnRunsOrEnds) {
    own({GameItemTypeRemoveRow});
    start(kBoard);
    tap(10);  // 3: the countdown runs
    ASSERT_TRUE(press("ITEMS"));
    EXPECT_EQ(inventory(), nullptr);
    // 3 x 3 = 9 taken: the turn ends, its tiles fall and refill for about two seconds.
    tapAll({11, 12});
    tapTotal();
    wait(0.5f);
    ASSERT_EQ(screen->getRemainingSeconds(), 5);
    ASSERT_TRUE(press("ITEMS"));
    EXPECT_EQ(inventory(), nullptr) << "the board has not settled";
    settle();
    ASSERT_TRUE(press("ITEMS"));
    EXPECT_NE(inventory(), nullptr);
}

class ItemsAtGameOver : public ItemsInPlay {
protected:
    void SetUp() override {
        own({GameItemTypeRemoveTwoBlocks, GameItemTypeReplaceAllBlocks});
        start(kStuck);
        wait(0.3f);
        ASSERT_NE(childOf<GameOver>(screen), nullptr);
        ASSERT_TRUE(press("USE ITEM"));
        wait(0.3f);
        ASSERT_EQ(childOf<GameOver>(screen), nullptr);
        ASSERT_NE(inventory(), nullptr);
    }
};

// The end of a game with no chain left comes a moment after the board settles. ITEMS tapped in
// that moment opens the inventory: the end waits for it instead of standing over it (where its
// USE ITEM opened a second inventory over the first), and comes once the player leaves it.
TEST_F(ItemsInPlay, TheInventoryOpenedAsTheGameEndsKeepsTheEndFromStackingOverIt) {
    own({GameItemTypeRemoveTwoBlocks});
    start(kStuck);
    ASSERT_EQ(childOf<GameOver>(screen), nullptr) << "the end came before ITEMS could be tapped";
    ASSERT_TRUE(press("ITEMS"));
    wait(0.3f);
    ASSERT_NE(inventory(), nullptr);
    EXPECT_EQ(childOf<GameOver>(screen), nullptr) << "the end stands over the open inventory";
    ASSERT_TRUE(press("BACK"));
    wait(0.3f);
    EXPECT_NE(childOf<GameOver>(screen), nullptr) << "leaving the inventory ends the game";
    EXPECT_EQ(inventory(), nullptr);
}

TEST_F(ItemsAtGameOver, BackBringsTheOverlayBack) {
    ASSERT_TRUE(press("BACK"));
    wait(0.3f);
    EXPECT_NE(childOf<GameOver>(screen), nullptr);
}

TEST_F(ItemsInPlay, RemovingOddNumbersFromABoardWithNoneStillFinishesAndTheGameEndsAgain) {
    // Even numbers only: no chain can make 9. The item counts as acting, drops and refills
    // nothing, and must still settle, so the end of the game comes back.
    own({GameItemTypeRemoveOddNumbers});
    start(boardFromRows({"4 + 2 x U", "2 - 8 R 6", "6 x 4 - 2", "8 + L x 2", "B + 4 - 2"}));
    wait(0.3f);
    ASSERT_TRUE(press("USE ITEM"));
    wait(0.3f);
    ASSERT_TRUE(press(GameItem::itemForType(GameItemTypeRemoveOddNumbers).stringRepresentation()));
    wait(0.3f);
    ASSERT_TRUE(press("OK"));
    wait(0.5f);
    EXPECT_NE(childOf<GameOver>(screen), nullptr);
    EXPECT_TRUE(Inventory::load(store()).empty());
}

TEST_F(ItemsAtGameOver, AnItemThatDoesNotHelpBringsTheOverlayBack) {
    ASSERT_TRUE(press(GameItem::itemForType(GameItemTypeRemoveTwoBlocks).stringRepresentation()));
    wait(0.3f);
    ASSERT_TRUE(press("OK"));
    wait(0.3f);
    EXPECT_NE(childOf<GameOver>(screen), nullptr);
    EXPECT_EQ(Inventory::load(store()).size(), 1u) << "spent all the same";
}

TEST_F(ItemsInPlay, AnItemThatOpensAChainAtGameOverLetsPlayGoOn) {
    // Numbers only, and three blocks: once a block is a plus or a multiply, 4 + 5 or 3 x 3 is back.
    Board withBlocks = kStuck;
    for (int index : {12, 13, 14}) withBlocks[index] = QuontaNode::blockCell(StoneUp);
    std::uint32_t seed = 1;
    for (;; ++seed) {
        SeededRandomSource probe(seed);
        const auto replaced = ItemEffects::plan(GameItemTypeReplaceAllBlocks, withBlocks, probe).replaced;
        if (std::any_of(replaced.begin(), replaced.end(),
                        [](const auto& r) { return r.second.op == OpPlus || r.second.op == OpMultiply; }))
            break;
    }
    own({GameItemTypeReplaceAllBlocks});
    start(withBlocks);
    wait(0.3f);
    ASSERT_TRUE(press("USE ITEM"));
    wait(0.3f);
    ASSERT_TRUE(press(GameItem::itemForType(GameItemTypeReplaceAllBlocks).stringRepresentation()));
    wait(0.3f);
    GameRandom::useSeed(seed);
    ASSERT_TRUE(press("OK"));
    wait(2.f);
    EXPECT_EQ(childOf<GameOver>(screen), nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->canStillPlay());
}

TEST_F(ItemsInPlay, AFlippedBlockFallsOnFromWhereItPoints) {
    // The only block at 7 (dot up) over a 2 at 2; "Remove all even numbers" then drops it.
    const Board board = boardFromRows({"4 + 5 x 1", "3 - 3 + 6", "3 x 3 - 1", "8 + U x 9", "4 + 2 - 5"});
    own({GameItemTypeFlipBlock, GameItemTypeRemoveEvenNumbers});
    start(board);
    use(GameItemTypeFlipBlock);
    wait(1.f);
    ASSERT_EQ(screen->getBoardCells().at(7).stoneDirection, StoneBottom);
    EXPECT_EQ(screen->getTiles().at(7)->getStoneRotation(), 180.f);
    use(GameItemTypeRemoveEvenNumbers);
    wait(2.5f);
    ASSERT_TRUE(screen->getBoardCells().at(2).isBlock()) << "the block fell into the 2's place";
    EXPECT_EQ(screen->getBoardCells().at(2).stoneDirection, StoneLeft);
    // The picture shows a dot up turned by the tile's angle: 270 degrees clockwise is left.
    EXPECT_EQ(static_cast<int>(screen->getTiles().at(2)->getStoneRotation()) % 360, 270);
}

TEST_F(ItemsInPlay, AGachaPlayIsPaidFromTheBalanceAndShown) {
    start(kBoard, 0, 0, 1, 12, 5);
    int gold = -1, silver = -1;
    screen->didGacha(GachaTypeNormal, &gold, &silver);
    EXPECT_EQ(silver, 3);
    EXPECT_EQ(gold, -1) << "only the charged coin is written";
    screen->didGacha(GachaTypeRare, &gold, &silver);
    EXPECT_EQ(gold, 2);
    EXPECT_EQ(screen->getGoldCount(), 2);
    EXPECT_EQ(screen->getSilverCount(), 3);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, -1), 2);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_SILVERS_KEY, -1), 3);
    EXPECT_EQ(screen->getGoldLabel()->getString(), "2");
    EXPECT_EQ(screen->getSilverLabel()->getString(), "3");
}

}  // namespace
