// The quonta program, headless, on a store prepared with a saved board and a few items: ITEMS,
// a row, OK; the board the program dumps has changed as the item says, and the store the program
// leaves (read as the next launch reads it) holds one item fewer and the changed board.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"
#include "game/SavedGame.h"
#include "items/Inventory.h"
#include "tests/game/BoardRows.h"
#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;

// Chains to 9 everywhere and three blocks, at 0, 7 and 24.
const Board kBoard = play::boardFromRows({
    "4 + 5 x U",
    "2 - 3 + 6",
    "3 x 3 - 1",
    "8 + L x 9",
    "B + 5 - 2",
});

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ItemsProgram : public ::testing::Test {
protected:
    // What the program stored, read as its next launch reads it.
    template <class Read>
    auto stored(Read read) {
        engine::SettingsStore::openShared((dir / "data").string());
        auto value = read(engine::SettingsStore::getInstance());
        engine::SettingsStore::openSharedInMemory();
        return value;
    }
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "items" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        quonta::test::prepareReturningPlayer((dir / "data").string());
        stored([](engine::SettingsStore& store) {
            store.setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
            SavedGame(store, "").save(kBoard, 120, 3, GameLevel(1), 4, 6);
            std::vector<GameItemAndCount> items;
            for (GameItemType type : {GameItemTypeReplaceAllBlocks, GameItemTypeReplaceAllBlocks, GameItemTypeFlipBlock})
                Inventory::add(items, type);
            Inventory::save(store, items);
            return 0;
        });
    }
    int run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                                "' --headless --size 270x480 --data-dir data --script script.txt > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp(dir / "stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(ItemsProgram, AnItemUsedFromMyItemsChangesTheBoardAndIsOneLessAfterARelaunch) {
    ASSERT_EQ(run("wait 1\n"
                  "press ITEMS\nwait 0.5\ndump inventory.json\n"
                  "press Replace all blocks with numbers and operators\nwait 0.5\ndump confirm.json\n"
                  "press OK\nwait 2.5\ndump played.json\n"),
              0)
        << err;
    const std::string inventory = slurp(dir / "inventory.json");
    EXPECT_NE(inventory.find("\"overlays\":[\"ItemsScene\"]"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("{\"title\":\"Flip a block\""), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("{\"title\":\"BACK\""), std::string::npos) << inventory;
    const std::string confirm = slurp(dir / "confirm.json");
    EXPECT_NE(confirm.find("\"overlays\":[\"ItemsScene\",\"AlertLayer\"]"), std::string::npos) << confirm;

    const std::string played = slurp(dir / "played.json");
    EXPECT_NE(played.find("\"overlays\":[]"), std::string::npos) << played;
    EXPECT_EQ(played.find("\"number\":-1"), std::string::npos) << "no block is left on the dumped board\n" << played;

    const auto [items, board] = stored([](engine::SettingsStore& store) {
        return std::make_pair(Inventory::load(store), SavedGame(store, "").load(1).board);
    });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].item.type, GameItemTypeReplaceAllBlocks);
    EXPECT_EQ(items[0].count, 1);
    EXPECT_EQ(items[1].item.type, GameItemTypeFlipBlock);
    ASSERT_TRUE(board.has_value());
    for (int index : {0, 7, 24}) EXPECT_FALSE(board->at(index).isBlock()) << index;
    for (const auto& [index, cell] : kBoard) {
        if (!cell.isBlock()) {
            EXPECT_EQ(board->at(index), cell) << "cell " << index << " is as it was";
        }
    }

    // The next launch shows the one left.
    ASSERT_EQ(run("wait 1\npress ITEMS\nwait 0.5\npress Replace all blocks with numbers and operators\n"
                  "wait 0.5\npress Cancel\npress BACK\nwait 0.3\ndump back.json\n"),
              0)
        << err;
    EXPECT_NE(slurp(dir / "back.json").find("\"overlays\":[]"), std::string::npos);
}

}  // namespace
