// The quonta program is killed with SIGKILL at seeded moments while a script plays turns, then
// relaunched, two hundred times over one continuing game. Every relaunch must open (exit 0, a
// dump of the play screen written) and show the game exactly as one completed turn left it.
//
// Which states are "after a completed turn" is derived by replay, not by invariants: before each
// killed run the test copies the program's store, opens the play screen on the copy in-process
// with the same seed, plays the same chains, and reads the saved game back after every turn.
// The relaunch must equal one of those states, and not one older than the last turn the killed
// program had already reported (it dumps after each turn, and the save comes before the dump),
// so a turn that was shown finished is never lost either. Coins never go down across relaunches.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/MoveFinder.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ProgramRun.h"

namespace play {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kGameSeed = 11;     // the refill's draws, the same in the program and here
constexpr std::uint32_t kKillSeed = 90210;  // the kill moments
constexpr int kKilledRuns = 200;
constexpr int kTurnsPerRun = 2;
// A small frame keeps two hundred launches quick; design points do not depend on it.
constexpr const char* kFrameSize = "90x160";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One saved game as the player sees it: what a relaunch shows and what a save stores.
struct Snapshot {
    int level = 0, score = 0, turns = 0, gold = 0, silver = 0;
    std::map<int, std::array<int, 5>> cells;  // index -> op, number, stoneDirection, spare, gold

    bool operator==(const Snapshot&) const = default;

    std::string text() const {
        std::ostringstream out;
        out << "level " << level << ", score " << score << ", turns " << turns << ", gold " << gold
            << ", silver " << silver << ", board";
        for (const auto& [index, c] : cells) {
            out << " " << index << ":" << c[0] << "/" << c[1] << "/" << c[2] << "/" << c[3] << "/" << c[4];
        }
        return out.str();
    }
};

Snapshot snapshotOf(const LoadedGame& game) {
    Snapshot s;
    s.level = game.level.levelNumber;
    s.score = game.score;
    s.turns = game.turns;
    s.gold = game.gold;
    s.silver = game.silver;
    if (game.board) {
        for (const auto& [index, cell] : *game.board) {
            s.cells[index] = {static_cast<int>(cell.op), cell.number, static_cast<int>(cell.stoneDirection),
                              cell.spare, cell.gold};
        }
    }
    return s;
}

// What a relaunch's dump says: the game, and where a script taps each cell and the total.
struct DumpView {
    Snapshot game;
    std::map<int, engine::Vec2> cellAt;
    engine::Vec2 totalAt;
};

// The number after "name": in `text` (from `from` on), or nullopt.
std::optional<double> numberField(const std::string& text, const std::string& name, size_t from = 0) {
    const size_t at = text.find("\"" + name + "\":", from);
    if (at == std::string::npos) return std::nullopt;
    const char* start = text.c_str() + at + name.size() + 3;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start) return std::nullopt;
    return value;
}

std::optional<DumpView> parseDump(const std::string& json) {
    const size_t boardAt = json.find("\"board\":[");
    if (boardAt == std::string::npos || json.find("]}") == std::string::npos) return std::nullopt;
    const std::string head = json.substr(0, boardAt);
    DumpView view;
    int* top[] = {&view.game.level, &view.game.score, &view.game.turns, &view.game.gold, &view.game.silver};
    const char* topNames[] = {"level", "score", "turns", "gold", "silver"};
    for (size_t i = 0; i < std::size(top); ++i) {
        const auto v = numberField(head, topNames[i]);
        if (!v) return std::nullopt;
        *top[i] = int(*v);
    }
    const size_t totalAt = head.find("\"runningTotalAt\":");
    if (totalAt == std::string::npos) return std::nullopt;
    view.totalAt = engine::Vec2(float(numberField(head, "x", totalAt).value_or(-1)),
                                float(numberField(head, "y", totalAt).value_or(-1)));
    // Only the board's cells: objects after it (the goals) are not cells.
    const size_t boardEnd = json.find(']', boardAt);
    if (boardEnd == std::string::npos) return std::nullopt;
    for (size_t open = json.find('{', boardAt); open < boardEnd; open = json.find('{', open + 1)) {
        const size_t close = json.find('}', open);
        if (close == std::string::npos) return std::nullopt;
        const std::string cell = json.substr(open, close - open);
        const char* names[] = {"index", "op", "number", "stoneDirection", "spare", "gold", "x", "y"};
        double v[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i) {
            const auto field = numberField(cell, names[i]);
            if (!field) return std::nullopt;
            v[i] = *field;
        }
        const int index = int(v[0]);
        view.game.cells[index] = {int(v[1]), int(v[2]), int(v[3]), int(v[4]), int(v[5])};
        view.cellAt[index] = engine::Vec2(float(v[6]), float(v[7]));
    }
    return view;
}

// Why `loaded` is not an acceptable relaunch, or "" when it is: it must equal one of `allowed`
// (the saved states, oldest first) from `oldestAllowed` on, and keep at least `coins`.
std::string judgeRelaunch(const Snapshot& loaded, const std::vector<Snapshot>& allowed, size_t oldestAllowed,
                          std::pair<int, int> coins) {
    std::string why;
    if (loaded.gold < coins.first || loaded.silver < coins.second) {
        why += "coins went down (gold " + std::to_string(coins.first) + " -> " + std::to_string(loaded.gold) +
               ", silver " + std::to_string(coins.second) + " -> " + std::to_string(loaded.silver) + "); ";
    }
    for (size_t i = 0; i < allowed.size(); ++i) {
        if (allowed[i] == loaded) {
            if (i < oldestAllowed) {
                why += "a turn the program had shown finished was lost (loaded the state after turn " +
                       std::to_string(i) + ", turn " + std::to_string(oldestAllowed) + " was done); ";
            }
            return why;
        }
    }
    why += "the relaunch shows no state a completed turn left (a torn save):\n  loaded  " + loaded.text();
    for (size_t i = 0; i < allowed.size(); ++i) why += "\n  turn " + std::to_string(i) + "  " + allowed[i].text();
    return why;
}

struct PlannedRun {
    std::vector<std::vector<int>> chains;  // per turn, the cells to tap in order
    std::vector<int> settleFrames;         // per turn, frames from the total's tap until play resumes
    std::vector<Snapshot> saved;           // [0] before the first turn, [k] after turn k
};

using RunOutcome = quonta::test::ProgramRun;

class KillRelaunch : public PlayFixture {
protected:
    KillRelaunch() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "kill" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(data());
    }

    fs::path data() const { return dir / "data"; }

    // Runs `body` on the program's store (opened on its folder), then goes back to memory.
    template <typename F>
    void withProgramStore(F body) {
        engine::SettingsStore::openShared(data().string());
        body(store());
        store().flush();
        engine::SettingsStore::openSharedInMemory();
    }

    // A returning player on the campaign page whose saved game is `board`; no first-time prompts.
    void prepareProgramStore(const Board& board) {
        withProgramStore([&](engine::SettingsStore& s) {
            s.setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
            s.setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
            s.setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
            for (int level = 1; level <= 14; ++level) s.setBool(StoredKeys::levelGoalsSeenKey("", level), true);
            SavedGame(s, "").save(board, 0, 0, GameLevel(1), 0, 0);
        });
    }

    // Starts the program with `script`; with `killAfter` sends SIGKILL that many seconds after
    // the start (if it is still running), then reaps it.
    RunOutcome launch(const fs::path& script, std::optional<double> killAfter) {
        const RunOutcome r = quonta::test::runProgram(
            {QUONTA_GAME_BINARY, "--headless", "--size", kFrameSize, "--seed", std::to_string(kGameSeed), "--data-dir",
             data().string(), "--script", script.string()},
            (dir / "stdout.txt").string(), (dir / "stderr.txt").string(), killAfter);
        if (!r.started) ADD_FAILURE() << "cannot start " << QUONTA_GAME_BINARY;
        return r;
    }

    // Relaunches the program to look at what it loads: it must exit 0 and write a dump.
    std::optional<DumpView> relaunch() {
        const fs::path dump = dir / "loaded.json";
        fs::remove(dump);
        std::ofstream(dir / "look.txt") << "frames 2\ndump " << dump.string() << "\n";
        const RunOutcome r = launch(dir / "look.txt", std::nullopt);
        if (r.exitCode != 0) {
            ADD_FAILURE() << "the relaunch exited with " << r.exitCode << (r.killed ? " (killed)" : "") << ":\n"
                          << slurp(dir / "stderr.txt");
            return std::nullopt;
        }
        std::optional<DumpView> view = parseDump(slurp(dump));
        if (!view) ADD_FAILURE() << "the relaunch wrote no readable dump:\n" << slurp(dump);
        return view;
    }

    // Plays up to kTurnsPerRun chains here on a copy of the program's store, as the program
    // will play them with the same seed, and reads the saved game after each turn.
    PlannedRun planRun() {
        const fs::path copy = dir / "replay";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const fs::directory_entry& f : fs::directory_iterator(data())) fs::copy(f.path(), copy / f.path().filename());
        PlannedRun plan;
        engine::SettingsStore::openShared(copy.string());
        GameRandom::useSeed(kGameSeed);
        startStored();
        plan.saved.push_back(snapshotOf(SavedGame(store(), "").load(1)));
        for (int turn = 0; turn < kTurnsPerRun; ++turn) {
            if (!screen->isTouchEnabled() || !screen->isBetweenTurns()) break;  // an overlay is up
            const Pools pools = poolsFromBoard(screen->getBoardCells());
            std::vector<QuontaNode> path;
            if (!hasPath(9, pools.numbers, pools.operators, path)) break;  // game over
            const std::vector<int> chain = boardIndexesForPath(screen->getBoardCells(), path);
            for (int index : chain) tap(index);
            if (screen->getSelection() != chain) break;
            tapTotal();
            int frames = 2;
            for (; frames < 600 && (frames < 30 || !screen->isTouchEnabled()); ++frames) step(1);
            plan.chains.push_back(chain);
            plan.settleFrames.push_back(frames);
            plan.saved.push_back(snapshotOf(SavedGame(store(), "").load(1)));
        }
        screen = nullptr;
        engine::Director::getInstance().reset();
        engine::SettingsStore::openSharedInMemory();
        return plan;
    }

    // The script of a run: each chain tapped where the program's dump says its cells are, the
    // total tapped, the board left to settle, then a dump that says the turn is done, then a pause.
    void writePlayScript(const PlannedRun& plan, const DumpView& view) {
        std::ofstream script(dir / "play.txt");
        script << "frames 2\n";
        for (size_t t = 0; t < plan.chains.size(); ++t) {
            for (int index : plan.chains[t]) script << "tap " << view.cellAt.at(index).x << " " << view.cellAt.at(index).y << "\n";
            script << "tap " << view.totalAt.x << " " << view.totalAt.y << "\n";
            script << "frames " << plan.settleFrames[t] + 10 << "\n";
            script << "dump " << turnDump(t + 1).string() << "\n";
            // The player looks at the board a moment: a save still waiting to be committed would
            // be lost to a kill here.
            script << "frames 30\n";
        }
    }
    fs::path turnDump(size_t turn) const { return dir / ("turn-" + std::to_string(turn) + ".json"); }

    // The last turn whose dump the program wrote before it stopped (0: none).
    size_t lastReportedTurn(size_t turns) const {
        size_t done = 0;
        while (done < turns && fs::exists(turnDump(done + 1))) ++done;
        return done;
    }

    // The player starts over on an open board, keeping level and coins.
    void startOverOnOpenBoard(const Snapshot& now) {
        withProgramStore([&](engine::SettingsStore& s) {
            SavedGame(s, "").save(openBoard(), 0, 0, GameLevel(now.level), now.gold, now.silver);
        });
    }

    fs::path dir;
};

TEST_F(KillRelaunch, EveryRelaunchAfterSigkillShowsOneWholeSavedTurnAndKeepsTheCoins) {
    prepareProgramStore(openBoard());
    std::optional<DumpView> view = relaunch();
    ASSERT_TRUE(view);
    std::mt19937 killMoments(kKillSeed);
    double fullRunSeconds = 0;
    int killedMidRun = 0, turnsSaved = 0, restarts = 0;

    // Run 0 is not killed: it shows the replay here matches the program and times a whole run.
    for (int run = 0; run <= kKilledRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PlannedRun plan = planRun();
        ASSERT_EQ(plan.saved.front(), view->game) << "the replay here does not start where the program stands";
        if (plan.chains.empty()) {
            // Game over or an overlay: a new game, so the kills keep landing in play.
            startOverOnOpenBoard(view->game);
            ++restarts;
            view = relaunch();
            ASSERT_TRUE(view);
            plan = planRun();
            ASSERT_FALSE(plan.chains.empty());
        }
        writePlayScript(plan, *view);
        for (size_t t = 1; t <= plan.chains.size(); ++t) fs::remove(turnDump(t));

        std::optional<double> killAfter;
        if (run > 0) killAfter = std::uniform_real_distribution<double>(0.0, fullRunSeconds * 1.1)(killMoments);
        const RunOutcome played = launch(dir / "play.txt", killAfter);
        if (!played.killed) {
            ASSERT_EQ(played.exitCode, 0) << slurp(dir / "stderr.txt");
        }
        if (run == 0) {
            ASSERT_FALSE(played.killed);
        }
        // The kill window follows the quickest whole run seen: on a machine whose load falls
        // after run 0, a window timed by a slow first run would let most runs end before the kill.
        if (!played.killed) fullRunSeconds = run == 0 ? played.seconds : std::min(fullRunSeconds, played.seconds);
        if (played.killed) ++killedMidRun;
        const size_t reported = lastReportedTurn(plan.chains.size());

        const std::pair<int, int> coinsBefore{view->game.gold, view->game.silver};
        view = relaunch();
        ASSERT_TRUE(view);
        const std::string why = judgeRelaunch(view->game, plan.saved, reported, coinsBefore);
        ASSERT_EQ(why, "") << "killed after " << killAfter.value_or(-1) << " s";
        for (size_t i = 1; i < plan.saved.size(); ++i) turnsSaved += plan.saved[i] == view->game;
        if (run == 0) {
            ASSERT_EQ(view->game, plan.saved.back()) << "an unkilled run keeps all its turns";
        }
    }
    // The kills must have landed in play, not only after the runs had ended.
    EXPECT_GT(killedMidRun, kKilledRuns / 2);
    EXPECT_GT(turnsSaved, kKilledRuns / 4);
    std::printf("%d of %d runs killed mid-play, %d relaunches on a later turn than before, %d new games\n",
                killedMidRun, kKilledRuns, turnsSaved, restarts);
}

// The judge of the test above rejects what a broken save leaves: a board of one turn with the
// score of the one before, and coins lower than before, as the relaunched program shows them.
TEST_F(KillRelaunch, ATornTurnAndLostCoinsAreCaughtOnRelaunch) {
    prepareProgramStore(openBoard());
    std::optional<DumpView> start = relaunch();
    ASSERT_TRUE(start);
    const PlannedRun plan = planRun();
    ASSERT_EQ(plan.saved.size(), size_t(kTurnsPerRun + 1));
    const Snapshot& before = plan.saved[0];
    const Snapshot& after = plan.saved[1];
    ASSERT_NE(before.score, after.score);

    Board nextBoard;
    for (const auto& [index, c] : after.cells) {
        QuontaNode cell;
        cell.op = static_cast<Op>(c[0]);
        cell.number = c[1];
        cell.stoneDirection = static_cast<StoneDirections>(c[2]);
        cell.spare = c[3];
        cell.gold = c[4];
        nextBoard[index] = cell;
    }
    withProgramStore([&](engine::SettingsStore& s) {
        SavedGame(s, "").save(nextBoard, before.score, before.turns, GameLevel(before.level), before.gold,
                              before.silver);
    });
    std::optional<DumpView> torn = relaunch();
    ASSERT_TRUE(torn);
    EXPECT_NE(judgeRelaunch(torn->game, plan.saved, 0, {0, 0}).find("torn"), std::string::npos);

    // The whole turn passes, unless a turn already reported done is missing or coins dropped.
    withProgramStore([&](engine::SettingsStore& s) {
        SavedGame(s, "").save(nextBoard, after.score, after.turns, GameLevel(after.level), after.gold, after.silver);
    });
    std::optional<DumpView> whole = relaunch();
    ASSERT_TRUE(whole);
    EXPECT_EQ(judgeRelaunch(whole->game, plan.saved, 1, {after.gold, after.silver}), "");
    EXPECT_NE(judgeRelaunch(before, plan.saved, 1, {0, 0}).find("was lost"), std::string::npos);
    EXPECT_NE(judgeRelaunch(whole->game, plan.saved, 0, {after.gold + 1, after.silver}).find("coins went down"),
              std::string::npos);
}

}  // namespace
}  // namespace play
