// The quonta program plays endless mode and a gold rush from scripts, headless and seeded. A run
// dumps the board, the test finds a chain to 9 in the dump, and the next run, with the same seed
// and the same script so far, taps that chain; so every chain is one the program really shows.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/StoredKeys.h"
#include "engine/backend/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "game/SavedGame.h"
#include "modes/GoldRushCooldown.h"
#include "modes/GoldRushScene.h"
#include "rules/MoveFinder.h"
#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSeed = 11;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of the value of the first `"name":` at or after `from` (a number, or a string with its
// quotes), moving `from` past it; "" when there is none.
std::string valueOf(const std::string& dump, const std::string& name, size_t& from) {
    const std::string key = "\"" + name + "\":";
    const size_t at = dump.find(key, from);
    if (at == std::string::npos) return "";
    size_t begin = at + key.size();
    size_t end = begin;
    if (end < dump.size() && dump[end] == '"') {
        end = dump.find('"', end + 1);
        end = end == std::string::npos ? dump.size() : end + 1;
    } else {
        end = dump.find_first_of(",}]", begin);
    }
    from = end;
    return dump.substr(begin, end - begin);
}

std::string field(const std::string& dump, const std::string& name) {
    size_t from = 0;
    return valueOf(dump, name, from);
}

// The board of a play-screen dump, with the design point of each cell and of the running total.
struct DumpedBoard {
    Board cells;
    std::map<int, std::string> at;  // "x y", as a script taps it
    std::string totalAt;
};

DumpedBoard readBoard(const std::string& dump) {
    DumpedBoard board;
    size_t from = dump.find("\"runningTotalAt\":");
    if (from != std::string::npos) {
        const std::string x = valueOf(dump, "x", from);
        board.totalAt = x + " " + valueOf(dump, "y", from);
    }
    from = dump.find("\"board\":[");
    while (from != std::string::npos && dump.find("{\"index\":", from) != std::string::npos) {
        auto number = [&](const char* name) { return std::stoi(valueOf(dump, name, from)); };
        const int index = number("index");
        QuontaNode cell;
        cell.op = static_cast<Op>(number("op"));
        cell.number = number("number");
        cell.stoneDirection = static_cast<StoneDirections>(number("stoneDirection"));
        cell.spare = number("spare");
        cell.gold = number("gold");
        board.cells[index] = cell;
        const std::string x = valueOf(dump, "x", from);
        board.at[index] = x + " " + valueOf(dump, "y", from);
    }
    return board;
}

// The script lines that take a chain to 9 on `board` (its tiles, then the total), or "" when
// the board has none.
std::string chainTaps(const DumpedBoard& board) {
    const Pools pools = poolsFromBoard(board.cells);
    std::vector<QuontaNode> path;
    if (board.totalAt.empty() || !hasPath(9, pools.numbers, pools.operators, path)) return "";
    std::string taps;
    for (int index : boardIndexesForPath(board.cells, path)) taps += "tap " + board.at.at(index) + "\n";
    return taps + "tap " + board.totalAt + "\n";
}

class ModesProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "modes" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // A fresh data folder for a returning player whose next launch opens `page`.
    void freshPlayer(const char* page) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        quonta::test::prepareReturningPlayer((dir / "data").string(), page);
    }
    // Runs `script` headless with the seed; the exit code, with stderr in `err`.
    int run(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY "' --headless --seed " +
                                std::to_string(kSeed) + " --data-dir data --script script.txt " + extra +
                                " > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp(dir / "stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // What the program stored, read after it ended.
    template <class Read>
    auto stored(Read read) {
        return quonta::test::withProgramStore((dir / "data").string(), read);
    }

    // The pixel at (x, y) of a picture the program saved (transparent black when it cannot be read).
    engine::Color4B pixel(const std::string& name, int x, int y) const {
        const std::string bytes = slurp(dir / name);
        engine::backend::Surface* s =
            engine::backend::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!s) return engine::Color4B(0, 0, 0, 0);
        const engine::Color4B c = engine::backend::surfacePixel(s, x, y);
        engine::backend::destroySurface(s);
        return c;
    }

    fs::path dir;
    std::string err;
};

// Only numbers: no chain can be made.
Board boardWithNoChain() {
    Board board;
    for (int index = 0; index < kBoardCellCount; ++index) board[index] = QuontaNode::numberCell(1 + index % 9);
    return board;
}

TEST_F(ModesProgram, ThreeEndlessTurnsFromTheTitleAreThereAgainWhenTheProgramNextOpens) {
    const char* page = StoredKeys::TITLE_PAGE_KEY;
    // The first endless game explains the coins in an alert; its OK closes it.
    std::string script = "wait 0.5\npress ENDLESS MODE\nwait 1.5\npress OK\nwait 0.5\n";
    for (int turn = 0; turn < 3; ++turn) {
        freshPlayer(page);
        ASSERT_EQ(run(script + "dump board.json\n"), 0) << err;
        const std::string dump = slurp(dir / "board.json");
        ASSERT_EQ(field(dump, "scene"), "\"EndlessGameScene\"") << dump;
        ASSERT_EQ(field(dump, "level"), "14") << dump;
        ASSERT_EQ(field(dump, "turns"), std::to_string(turn)) << dump;
        const std::string taps = chainTaps(readBoard(dump));
        ASSERT_FALSE(taps.empty()) << "no chain on turn " << turn + 1 << ":\n" << dump;
        script += taps + "wait 3.5\n";
    }
    freshPlayer(page);
    ASSERT_EQ(run(script + "dump end.json\n"), 0) << err;
    const std::string end = slurp(dir / "end.json");
    EXPECT_EQ(field(end, "turns"), "3") << end;
    const int score = std::stoi(field(end, "score"));
    EXPECT_GT(score, 0);

    // The game is stored under endless's keys only, and the coins and high score are shared.
    const LoadedGame saved = stored([](engine::SettingsStore& s) { return SavedGame(s, "ENDLESS_").load(14); });
    EXPECT_EQ(saved.turns, 3);
    EXPECT_EQ(saved.score, score);
    EXPECT_EQ(stored([](engine::SettingsStore& s) { return s.getBlob(StoredKeys::SEQUENCES_KEY_KEY).has_value(); }),
              false);
    EXPECT_EQ(stored([](engine::SettingsStore& s) { return s.getInt(StoredKeys::HIGH_SCORE_KEY, 0); }), score);

    // Endless was the last page: the next launch reopens it on the same board, score and turns.
    ASSERT_EQ(run("wait 0.5\ndump again.json\n"), 0) << err;
    const std::string again = slurp(dir / "again.json");
    EXPECT_EQ(field(again, "scene"), "\"EndlessGameScene\"") << again;
    EXPECT_EQ(field(again, "turns"), "3");
    EXPECT_EQ(field(again, "score"), std::to_string(score));
    EXPECT_EQ(again.substr(again.find("\"board\":")), end.substr(end.find("\"board\":")));
}

TEST_F(ModesProgram, GoldRushFromTheTitlePaysItsChainAndThenRestsAnHour) {
    const char* page = StoredKeys::TITLE_PAGE_KEY;
    // The intro alert comes once the flip to the rush has ended.
    std::string script = "wait 0.5\npress GOLD RUSH\nwait 1.5\npress OK\nwait 0.5\n";
    freshPlayer(page);
    ASSERT_EQ(run(script + "dump board.json\n"), 0) << err;
    const std::string board = slurp(dir / "board.json");
    ASSERT_EQ(field(board, "scene"), "\"GoldRushScene\"") << board;
    ASSERT_EQ(field(board, "remainingSeconds"), "60") << board;
    const std::string taps = chainTaps(readBoard(board));
    ASSERT_FALSE(taps.empty()) << board;
    const int chainLength = static_cast<int>(std::count(taps.begin(), taps.end(), '\n')) - 1;

    // The chain, then the rest of the minute, stepped; then OK, and GOLD RUSH again.
    script += taps + "wait 1\ndump taken.json\nwait 60\ndump over.json\npress OK\nwait 1.5\n"
                     "dump title.json\npress GOLD RUSH\nwait 0.5\ndump resting.json\n";
    freshPlayer(page);
    const double before = double(std::time(nullptr));
    ASSERT_EQ(run(script), 0) << err;
    const std::string taken = slurp(dir / "taken.json");
    EXPECT_NE(taken.find("\"selection\":[],"), std::string::npos) << taken;  // the chain was taken
    const std::string over = slurp(dir / "over.json");
    EXPECT_EQ(over.rfind("{\"scene\":\"GoldRushScene\",\"overlays\":[\"LayerColor\"],\"buttons\":[{\"title\":\"OK\"", 0),
              0u)
        << over;
    EXPECT_EQ(field(slurp(dir / "title.json"), "scene"), "\"TitleScreen\"");
    const std::string resting = slurp(dir / "resting.json");
    EXPECT_EQ(resting.rfind("{\"scene\":\"TitleScreen\",\"overlays\":[\"AlertLayer\"]", 0), 0u) << resting;

    // One gold coin per tile of the chain, and the closing time that starts the hour of rest.
    EXPECT_EQ(stored([](engine::SettingsStore& s) { return s.getInt(StoredKeys::NUM_OF_STARS_KEY, 0); }), chainLength);
    const std::string closed =
        stored([](engine::SettingsStore& s) { return s.getString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, ""); });
    const std::optional<int64_t> at = GoldRushCooldown::parseClosingTime(closed);
    ASSERT_TRUE(at.has_value()) << closed;
    EXPECT_GE(double(*at), before - 1);
    EXPECT_LE(double(*at), double(std::time(nullptr)) + 1);
}

// [SECTION] Pictures (the README shows them)

TEST_F(ModesProgram, EndlessBarShowsTheBestOnceThereIsOne) {
    for (int best : {0, 1250}) {
        freshPlayer(StoredKeys::ENDLESS_PAGE_KEY);
        stored([best](engine::SettingsStore& s) {
            s.setInt(StoredKeys::HIGH_SCORE_KEY, best);
            s.setBool("ENDLESS_HAS_SEEN_EARN_COINS_INFO", true);
            return s.flush();
        });
        ASSERT_EQ(run("wait 1\nscreenshot endless-" + std::to_string(best) + ".png\n"), 0) << err;
    }
    // The bar's text, centred at the top of the screen, is longer with the best.
    const auto barDiffers = [&] {
        for (int y = 22; y < 42; y += 2)
            for (int x = 100; x < 180; x += 2)
                if (pixel("endless-0.png", x, y) != pixel("endless-1250.png", x, y)) return true;
        return false;
    };
    EXPECT_TRUE(barDiffers());
}

TEST_F(ModesProgram, NewBestAlertComesOverTheGameOverOfAGameThatBeatTheBest) {
    freshPlayer(StoredKeys::ENDLESS_PAGE_KEY);
    stored([](engine::SettingsStore& s) {
        s.setInt(StoredKeys::HIGH_SCORE_KEY, 1250);
        s.setBool("ENDLESS_HAS_SEEN_EARN_COINS_INFO", true);
        return SavedGame(s, "ENDLESS_").save(boardWithNoChain(), 1340, 41, GameLevel(14), 0, 0);
    });
    ASSERT_EQ(run("wait 1.5\nscreenshot game-over.png\npress START NEW GAME\nwait 0.6\nscreenshot new-best.png\n"
                  "dump new-best.json\n"),
              0)
        << err;
    const std::string dump = slurp(dir / "new-best.json");
    EXPECT_EQ(dump.rfind("{\"scene\":\"EndlessGameScene\",\"overlays\":[\"GameOver\",\"AlertLayer\"],"
                         "\"buttons\":[{\"title\":\"SHARE\"",
                         0),
              0u)
        << dump;
    EXPECT_NE(dump.find("{\"title\":\"NEW GAME\""), std::string::npos) << dump;
    EXPECT_NE(slurp(dir / "game-over.png"), slurp(dir / "new-best.png"));
}

TEST_F(ModesProgram, GoldRushIsYellowWhileItRunsAndDimmedAtTimesUp) {
    std::string script = "wait 0.5\npress GOLD RUSH\nwait 1.5\npress OK\nwait 0.5\n";
    freshPlayer(StoredKeys::TITLE_PAGE_KEY);
    ASSERT_EQ(run(script + "dump board.json\n"), 0) << err;
    const std::string taps = chainTaps(readBoard(slurp(dir / "board.json")));
    ASSERT_FALSE(taps.empty());
    // A chain taken, then the first tile of the next one picked, so CLEAR shows.
    const std::string firstTile = taps.substr(0, taps.find('\n') + 1);
    script += taps + "wait 2.5\n" + firstTile + "wait 0.3\nscreenshot gold-rush.png\nwait 58\nscreenshot times-up.png\n";
    freshPlayer(StoredKeys::TITLE_PAGE_KEY);
    ASSERT_EQ(run(script), 0) << err;
    // Below the coins row only the background shows: the rush's yellow, then dimmed under TIME'S UP.
    const engine::Color4B yellow = GoldRushScene::kBackgroundColor;
    EXPECT_EQ(pixel("gold-rush.png", 5, 950), yellow);
    const engine::Color4B dimmed = pixel("times-up.png", 5, 950);
    EXPECT_NEAR(dimmed.r, yellow.r * 55 / 255, 2);
    EXPECT_NEAR(dimmed.g, yellow.g * 55 / 255, 2);
    EXPECT_NEAR(dimmed.b, yellow.b * 55 / 255, 2);
}

}  // namespace
