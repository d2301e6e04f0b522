// The desktop program's gacha, driven the way a player reaches it: ITEMS on the play screen, GET
// MORE ITEMS in the inventory, the lever dragged down, OK on the won item. First a whole visit to
// each machine, checked in the dumps and the store; then the program killed with SIGKILL at seeded
// moments of such visits, over and over, and the store read after each kill: a play is there
// whole (item, charge and, for the rare machine, the used free play) or not at all.
//
// The lever's knob is no button, so scripts drag it at the point this process computes by
// building the same gacha on the same screen (540 x 960, the program's default).

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "items/GachaScene.h"
#include "items/GachaSprite.h"
#include "items/Inventory.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ProgramRun.h"

namespace gacha_e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kKillSeed = 4242;
constexpr int kKilledRuns = 150;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the store says about coins and items.
struct Holdings {
    int gold = 0, silver = 0, items = 0, replaceAllBlocks = 0;
    bool usedFreeRarePlay = false;

    std::string text() const {
        std::ostringstream out;
        out << "gold " << gold << ", silver " << silver << ", items " << items << " (kind 28: " << replaceAllBlocks
            << "), free rare play used " << usedFreeRarePlay;
        return out.str();
    }
};

using RunOutcome = quonta::test::ProgramRun;

class GachaProgram : public play::PlayFixture {
protected:
    GachaProgram() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "gacha" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        knob = knobOnScreen();
    }

    // Where the program shows the knob of the machine on the current page, in design points.
    engine::Vec2 knobOnScreen() {
        setUpScreen(540, 960, false);
        engine::Scene* scene = GachaScene::createScene(0, 0, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        step(1);
        GachaSprite* machine = GachaScene::fromScene(scene)->getNormalGachaSprite();
        const engine::Vec2 at = machine->convertToWorldSpace(machine->getKnob()->getPosition());
        pullDistance = 1.7f * machine->getStick()->getContentSize().height;
        engine::Director::getInstance().reset();
        return at + engine::Vec2(0.f, 5.f);
    }

    // A returning player on the campaign page with `gold` and `silver`, no first-time prompts.
    void prepareProgramStore(int gold, int silver) {
        engine::SettingsStore::openShared((dir / "data").string());
        store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        for (int level = 1; level <= 14; ++level) store().setBool(StoredKeys::levelGoalsSeenKey("", level), true);
        SavedGame(store(), "").save(play::openBoard(), 0, 0, GameLevel(1), gold, silver);
        store().flush();
        engine::SettingsStore::openSharedInMemory();
    }

    Holdings holdings() {
        engine::SettingsStore::openShared((dir / "data").string());
        Holdings h;
        h.gold = store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0);
        h.silver = store().getInt(StoredKeys::NUM_OF_SILVERS_KEY, 0);
        for (const GameItemAndCount& entry : Inventory::load(store())) {
            h.items += entry.count;
            if (entry.item.type == GameItemTypeReplaceAllBlocks) h.replaceAllBlocks += entry.count;
        }
        h.usedFreeRarePlay = store().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, false);
        engine::SettingsStore::openSharedInMemory();
        return h;
    }

    // One visit: into the gacha, to the machine, the lever pulled, the item taken, back.
    // With `pictures`, screenshots of the machine and of the won item as well.
    std::string visitScript(GachaType type, const std::string& tag, bool pictures) const {
        std::ostringstream s;
        s << "frames 2\npress ITEMS\nwait 0.5\npress GET MORE ITEMS\nwait 0.6\n";
        if (type == GachaTypeRare) s << "press RARE GACHA\nwait 0.5\n";
        if (pictures) s << "screenshot " << tag << "-page.png\n";
        s << "drag " << knob.x << " " << knob.y << " " << knob.x << " " << knob.y - pullDistance << " 0.3\n";
        s << "wait 8.6\ndump " << tag << "-won.json\n";
    if (pictures) s << "screenshot " << tag << "-won.png\n";
        s << "press OK\nwait 0.6\ndump " << tag << "-back.json\n";
        return s.str();
    }

    // Runs the program on `script`; with `killAfter` sends SIGKILL that many seconds after the
    // start (if it still runs). A small frame keeps many launches quick; design points do not
    // depend on it, only on its shape.
    RunOutcome launch(const std::string& script, std::optional<double> killAfter, const char* size = "540x960") {
        std::ofstream(dir / "script.txt") << script;
        const RunOutcome r = quonta::test::runProgram(
            {QUONTA_GAME_BINARY, "--headless", "--size", size, "--seed", "3", "--data-dir", (dir / "data").string(),
             "--script", (dir / "script.txt").string()},
            (dir / "stdout.txt").string(), (dir / "stderr.txt").string(), killAfter, dir.string());
        if (!r.started) ADD_FAILURE() << "cannot start " << QUONTA_GAME_BINARY;
        return r;
    }

    fs::path dir;
    engine::Vec2 knob;
    float pullDistance = 0.f;
};

TEST_F(GachaProgram, APlayerWinsAnItemOnEachMachine) {
    prepareProgramStore(12, 5);
    const RunOutcome normal = launch(visitScript(GachaTypeNormal, "normal", true), std::nullopt);
    ASSERT_EQ(normal.exitCode, 0) << slurp(dir / "stderr.txt");
    const std::string won = slurp(dir / "normal-won.json");
    EXPECT_EQ(won.rfind("{\"scene\":\"GachaScene\"", 0), 0u) << won;
    EXPECT_NE(won.find("{\"title\":\"OK\",\"enabled\":true,"), std::string::npos) << won;
    EXPECT_NE(slurp(dir / "normal-back.json").find("\"overlays\":[\"ItemsScene\"]"), std::string::npos)
        << slurp(dir / "normal-back.json");
    Holdings h = holdings();
    EXPECT_EQ(h.silver, 3);
    EXPECT_EQ(h.gold, 12);
    EXPECT_EQ(h.items, 1);
    EXPECT_FALSE(h.usedFreeRarePlay);

    const RunOutcome rare = launch(visitScript(GachaTypeRare, "rare", true), std::nullopt);
    ASSERT_EQ(rare.exitCode, 0) << slurp(dir / "stderr.txt");
    h = holdings();
    EXPECT_EQ(h.gold, 2);
    EXPECT_EQ(h.silver, 3);
    EXPECT_EQ(h.items, 2);
    EXPECT_EQ(h.replaceAllBlocks, 1) << "the free first rare play";
    EXPECT_TRUE(h.usedFreeRarePlay);
    for (const char* picture : {"normal-page.png", "normal-won.png", "rare-page.png", "rare-won.png"})
        EXPECT_GT(fs::file_size(dir / picture), 10000u) << picture;
}

// Named ...KillRelaunch... so that landings, which skip the long kill runs, skip it too.
TEST_F(GachaProgram, GachaKillRelaunchNeverChargesWithoutTheItemNorTheReverse) {
    prepareProgramStore(1000, 200);
    std::mt19937 killMoments(kKillSeed);
    double fullRunSeconds = 0;
    int killed = 0, playsKept = 0;
    for (int run = 0; run <= kKilledRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const GachaType type = run % 2 ? GachaTypeRare : GachaTypeNormal;
        const Holdings before = holdings();
        std::optional<double> killAfter;
        if (run > 0) killAfter = std::uniform_real_distribution<double>(0.0, fullRunSeconds * 1.1)(killMoments);
        const RunOutcome r = launch(visitScript(type, "run", false), killAfter, "90x160");
        if (!r.killed) {
            ASSERT_EQ(r.exitCode, 0) << slurp(dir / "stderr.txt");
        }
        if (run == 0) {
            ASSERT_FALSE(r.killed);
        }
        // The kill window follows the quickest whole visit seen, so a slow first visit on a busy
        // machine does not let most later visits end before their kill.
        if (!r.killed) fullRunSeconds = run == 0 ? r.seconds : std::min(fullRunSeconds, r.seconds);
        killed += r.killed;
        const Holdings after = holdings();
        const int won = after.items - before.items;
        const std::string state = "before: " + before.text() + "\n  after: " + after.text();
        ASSERT_TRUE(won == 0 || won == 1) << state;
        if (type == GachaTypeNormal) {
            ASSERT_EQ(before.silver - after.silver, 2 * won) << state;
            ASSERT_EQ(after.gold, before.gold) << state;
        } else {
            ASSERT_EQ(before.gold - after.gold, 10 * won) << state;
            ASSERT_EQ(after.silver, before.silver) << state;
            ASSERT_EQ(after.usedFreeRarePlay, before.usedFreeRarePlay || won == 1) << state;
            if (won == 1 && !before.usedFreeRarePlay) {
                ASSERT_EQ(after.replaceAllBlocks, before.replaceAllBlocks + 1) << state;
            }
        }
        playsKept += won;
        if (run == 0) {
            ASSERT_EQ(won, 1) << "a run that is not killed plays";
        }
    }
    EXPECT_GT(killed, kKilledRuns / 2);
    EXPECT_GT(playsKept, 1);
    EXPECT_LT(playsKept, kKilledRuns) << "the kills must land in plays too, not only after them";
    std::printf("%d of %d runs killed, %d plays kept whole\n", killed, kKilledRuns, playsKept);
}

}  // namespace
}  // namespace gacha_e2e
