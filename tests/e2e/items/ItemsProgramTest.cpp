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
#include "engine/backend/Platform.h"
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
        return quonta::test::withProgramStore((dir / "data").string(), read);
    }
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "items" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        quonta::test::prepareReturningPlayer((dir / "data").string());
        stored([](engine::SettingsStore& store) {
            store.setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
            return SavedGame(store, "").save(kBoard, 120, 3, GameLevel(1), 4, 6);
        });
    }
    // The colour at pixel (x, y) of the picture `name` the program saved.
    engine::Color4B pixel(const std::string& name, int x, int y) const {
        const std::string bytes = slurp(dir / name);
        engine::backend::Surface* s = engine::backend::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!s) return {};
        const engine::Color4B c = engine::backend::surfacePixel(s, x, y);
        engine::backend::destroySurface(s);
        return c;
    }
    // Stores `types` (one of each listed, in order) as the player's items.
    void own(std::initializer_list<GameItemType> types) {
        stored([&](engine::SettingsStore& store) {
            std::vector<GameItemAndCount> items;
            for (GameItemType type : types) Inventory::add(items, type);
            return Inventory::save(store, items);
        });
    }
    int run(const std::string& script, const std::string& size = "270x480") {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY "' --headless --seed 5 --size " +
                                size + " --data-dir data --script script.txt > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp(dir / "stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(ItemsProgram, AnItemUsedFromMyItemsChangesTheBoardAndIsOneLessAfterARelaunch) {
    own({GameItemTypeReplaceAllBlocks, GameItemTypeReplaceAllBlocks, GameItemTypeFlipBlock});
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

// Pictures for people (copied to docs/screenshots): the inventory with yellow and blue rows, the
// confirmation, two effects half way through their animation, and an empty inventory.
TEST_F(ItemsProgram, PicturesOfMyItemsAndOfTwoEffectsUnderWay) {
    own({GameItemTypeReplaceAllBlocks, GameItemTypeReplaceAllBlocks, GameItemTypeFlipBlock, GameItemTypeRemoveRow,
         GameItemTypeFiveTilesToNumber4, GameItemTypeRemoveOddNumbers, GameItemTypeFlipBlock});
    ASSERT_EQ(run("wait 1\npress ITEMS\nwait 0.5\nscreenshot items-inventory.png\n"
                  "press Replace all blocks with numbers and operators\nwait 0.5\nscreenshot items-confirm.png\n"
                  "press OK\nwait 0.15\nscreenshot items-effect-blocks.png\nwait 2\n"
                  "press ITEMS\nwait 0.5\npress Remove all tiles in a row\nwait 0.5\npress OK\n"
                  "wait 1.15\nscreenshot items-effect-row.png\nwait 2\n",
                  "540x960"),
              0)
        << err;
    // The first row (5 stars) is yellow, the second (1 star) blue.
    const engine::Color4B yellow = pixel("items-inventory.png", 30, 300);
    EXPECT_GT(yellow.r, 200);
    EXPECT_LT(yellow.b, 100);
    const engine::Color4B blue = pixel("items-inventory.png", 30, 430);
    EXPECT_GT(blue.b, blue.r + 60);
    for (const char* name : {"items-confirm.png", "items-effect-blocks.png", "items-effect-row.png"}) {
        EXPECT_TRUE(fs::file_size(dir / name) > 0) << name;
    }

    own({});
    ASSERT_EQ(run("wait 1\npress ITEMS\nwait 0.5\nscreenshot items-empty.png\n", "540x960"), 0) << err;
    const engine::Color4B list = pixel("items-empty.png", 30, 400);
    EXPECT_EQ(list.b, 80) << "the dark empty list";
}
