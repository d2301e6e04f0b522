// The quonta program plays three turns of the campaign screen from a script with a seed, as a
// person would replay a bug report: it starts on a stored board, takes three chains by tapping
// their tiles and the total, and saves pictures before, during and after each chain. The same
// turns played in-process (same seed, same board) say what the program must have stored.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/backend/Platform.h"
#include "rules/MoveFinder.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kSeed = 8;
constexpr int kTurns = 3;

struct PlannedTurn {
    std::vector<engine::Vec2> taps;  // the chain's tiles, then the total
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlayReplay : public PlayFixture {
protected:
    PlayReplay() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "play" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }

    // The program's store, made before it starts: a returning player on the campaign page whose
    // saved game is `board`, with the first-time coins alert already seen.
    void prepareProgramStore(const Board& board) {
        engine::SettingsStore::openShared((dir / "data").string());
        store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        store().setBool(StoredKeys::levelGoalsSeenKey("", 1), true);
        SavedGame(store(), "").save(board, 0, 0, GameLevel(1), 0, 0);
        store().flush();
        engine::SettingsStore::openSharedInMemory();
    }

    // Plays the turns here, as the program will, and returns what to tap for each.
    std::vector<PlannedTurn> planTurns(const Board& board) {
        GameRandom::useSeed(kSeed);
        start(board);
        std::vector<PlannedTurn> turns;
        for (int turn = 0; turn < kTurns; ++turn) {
            const Pools pools = poolsFromBoard(screen->getBoardCells());
            std::vector<QuontaNode> path;
            if (!hasPath(9, pools.numbers, pools.operators, path)) break;
            PlannedTurn planned;
            for (int index : boardIndexesForPath(screen->getBoardCells(), path)) {
                planned.taps.push_back(tileCentre(index));
                tap(index);
            }
            planned.taps.push_back(totalCentre());
            tapTotal();
            settle();
            turns.push_back(planned);
        }
        return turns;
    }

    int run(const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY "' " + args +
                                " > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    fs::path dir;
};

std::string at(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

TEST_F(PlayReplay, ScriptPlaysThreeTurnsAndLeavesTheSameGameAsPlayingThemHere) {
    const Board board = openBoard();
    const std::vector<PlannedTurn> turns = planTurns(board);
    ASSERT_EQ(turns.size(), size_t(kTurns));
    const int expectedScore = screen->getScore();
    const Board expectedBoard = screen->getBoardCells();
    engine::Director::getInstance().reset();

    std::ostringstream script;
    script << "wait 0.5\n";
    for (size_t t = 0; t < turns.size(); ++t) {
        const std::string n = std::to_string(t + 1);
        script << "screenshot turn-" << n << "-before.png\n";
        for (size_t i = 0; i + 1 < turns[t].taps.size(); ++i) script << "tap " << at(turns[t].taps[i]) << "\n";
        script << "wait 0.4\nscreenshot turn-" << n << "-chain.png\n";
        script << "tap " << at(turns[t].taps.back()) << "\n";
        script << "wait 0.6\nscreenshot turn-" << n << "-falling.png\n";
        script << "wait 2.6\n";
    }
    script << "screenshot after.png\n";
    std::ofstream(dir / "turns.txt") << script.str();

    prepareProgramStore(board);
    ASSERT_EQ(run("--headless --seed " + std::to_string(kSeed) + " --data-dir data --script turns.txt"), 0)
        << slurp(dir / "stderr.txt");

    engine::SettingsStore::openShared((dir / "data").string());
    const LoadedGame saved = SavedGame(store(), "").load(1);
    engine::SettingsStore::openSharedInMemory();
    EXPECT_EQ(saved.turns, kTurns);
    EXPECT_EQ(saved.score, expectedScore);
    ASSERT_TRUE(saved.board.has_value());
    EXPECT_EQ(*saved.board, expectedBoard);

    // The pictures show the board changing: before, with the chain picked, while it falls.
    for (const char* name : {"turn-1-before.png", "turn-1-chain.png", "turn-1-falling.png", "after.png"}) {
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_NE(slurp(dir / "turn-1-before.png"), slurp(dir / "turn-1-chain.png"));
    EXPECT_NE(slurp(dir / "turn-1-chain.png"), slurp(dir / "turn-1-falling.png"));
}

// With `dump` in its script language the program writes the screen's state; two replays of the
// same seed and script write the same dumps.
TEST_F(PlayReplay, SameSeedAndScriptGiveTheSameDumps) {
    const std::vector<PlannedTurn> turns = planTurns(openBoard());
    ASSERT_FALSE(turns.empty());
    engine::Director::getInstance().reset();
    std::ostringstream script;
    script << "wait 0.5\ndump start.json\n";
    for (const engine::Vec2& p : turns[0].taps) script << "tap " << at(p) << "\n";
    script << "wait 3\ndump turn.json\n";
    std::ofstream(dir / "dump.txt") << script.str();

    std::string first;
    for (int replay = 0; replay < 2; ++replay) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        prepareProgramStore(openBoard());
        ASSERT_EQ(run("--headless --seed " + std::to_string(kSeed) + " --data-dir data --script dump.txt"), 0)
            << slurp(dir / "stderr.txt");
        const std::string dumps = slurp(dir / "start.json") + slurp(dir / "turn.json");
        EXPECT_NE(dumps.find("\"turns\":1"), std::string::npos) << dumps;
        if (replay == 0) first = dumps;
        else EXPECT_EQ(dumps, first);
    }
}

}  // namespace
}  // namespace play
