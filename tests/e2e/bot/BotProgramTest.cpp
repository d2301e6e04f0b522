// `quonta --headless --bot` from a fresh store and a fixed seed: the bot goes from the tutorial
// and the title through the campaign's first levels within a bounded number of turns, stopping
// by itself after the games asked for, and its log holds one JSON object a line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bot/Json.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program in a folder named after the current test and judges it by its exit code,
// its stderr and its bot log. The constructor empties that folder, run() starts the program and
// leaves its output files there, and logLines() and err() read them back, so they mean something
// only after a run(). A second run() in one test writes to the same paths and finds the same store
// unless the test clears it.
class BotProgram : public ::testing::Test {
protected:
    BotProgram() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "bot" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }

    quonta::test::ProgramRun run(const std::vector<std::string>& extra) {
        std::vector<std::string> args{QUONTA_GAME_BINARY, "--headless", "--bot", "--data-dir", (dir / "data").string(),
                                      "--bot-log", (dir / "bot.jsonl").string()};
        // The caller's options follow the fixed ones, so every run here has --bot on its command
        // line.
        args.insert(args.end(), extra.begin(), extra.end());
        return quonta::test::runProgram(args, (dir / "stdout.txt").string(), (dir / "stderr.txt").string(), std::nullopt);
    }

    std::vector<bot::JsonValue> logLines() {
        std::vector<bot::JsonValue> lines;
        std::ifstream in(dir / "bot.jsonl");
        for (std::string line; std::getline(in, line);) {
            std::string why;
            lines.push_back(bot::JsonValue::parse(line, &why));
            EXPECT_EQ(why, "") << line;
        }
        return lines;
    }
    std::string err() const {
        std::ifstream in(dir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(BotProgram, FromAFreshStoreReachesLevelThreeWithinABoundedNumberOfTurns) {
    const quonta::test::ProgramRun r = run({"--seed", "1", "--bot-games", "3"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << err();
    const std::vector<bot::JsonValue> lines = logLines();
    // Stops the test here if the log is too short, since front() and back() on an empty vector are
    // undefined.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front()["event"].asString(), "start");
    EXPECT_EQ(lines.front()["seed"].asInt(), 1);
    EXPECT_EQ(lines.back()["event"].asString(), "end");
    EXPECT_EQ(lines.back()["reason"].asString(), "games_limit");

    // The split is at level 3: a turn on level 2 counts in the first number, while one on level 3
    // or above counts in the second.
    int turnsBeforeLevelThree = 0, turnsOnLevelThree = 0;
    std::vector<int> completed;
    for (const bot::JsonValue& line : lines) {
        const std::string event = line["event"].asString();
        if (event == "turn") {
            EXPECT_EQ(line["chain"].asString().size(), size_t(line["length"].asInt())) << "one character a tile";
            (line["level"].asInt() < 3 ? turnsBeforeLevelThree : turnsOnLevelThree) += 1;
        }
        if (event == "level_complete") completed.push_back(line["level"].asInt());
    }
    ASSERT_GE(completed.size(), 2u);
    EXPECT_EQ(completed[0], 1);
    EXPECT_EQ(completed[1], 2);
    EXPECT_GT(turnsOnLevelThree, 0) << "level 3 was played";
    EXPECT_LE(turnsBeforeLevelThree, 80) << "levels 1 and 2 within a bounded number of turns";
}

TEST_F(BotProgram, TheSameSeedPlaysTheSameGame) {
    ASSERT_EQ(run({"--seed", "5", "--bot-games", "1"}).exitCode, 0) << err();
    std::ifstream first(dir / "bot.jsonl");
    // The first log is held in memory because the next run writes to the same path.
    const std::string one(std::istreambuf_iterator<char>(first), {});
    // The first game leaves its progress in the store; without a fresh one the second run would
    // start from a different state, and the same seed would prove nothing.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    ASSERT_EQ(run({"--seed", "5", "--bot-games", "1"}).exitCode, 0) << err();
    std::ifstream second(dir / "bot.jsonl");
    const std::string two(std::istreambuf_iterator<char>(second), {});
    EXPECT_EQ(one, two);
    // Two logs without a single turn would also be equal, so this makes sure a game was really
    // played.
    EXPECT_NE(one.find("\"event\":\"turn\""), std::string::npos);
}

TEST_F(BotProgram, RefusesABotWithAScript) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "script.txt") << "wait 1\n";
    EXPECT_EQ(run({"--script", (dir / "script.txt").string()}).exitCode, 2);
    EXPECT_NE(err().find("--bot plays the game itself"), std::string::npos) << err();
}

}  // namespace
