// Same seed, same touches, same game: a few turns played by a simple player (it taps the chain
// the move finder proposes, then the total) end in the same state every time, pinned by a hash.
// A change that alters boards, refills, scores or coins shows up here; if it is meant, update the
// hash from the printed state.

#include "game/PlayScreenDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "rules/MoveFinder.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

class Replay : public PlayFixture {
protected:
    // Plays `turns` turns from seed `seed` and returns the state dumped after each.
    std::vector<std::string> play(std::uint32_t seed, int turnCount) {
        GameRandom::useSeed(seed);
        start(openBoard());
        std::vector<std::string> dumps;
        for (int turn = 0; turn < turnCount; ++turn) {
            const Pools pools = poolsFromBoard(screen->getBoardCells());
            std::vector<QuontaNode> path;
            if (!hasPath(9, pools.numbers, pools.operators, path)) break;
            for (int index : boardIndexesForPath(screen->getBoardCells(), path)) tap(index);
            tapTotal();
            settle();
            dumps.push_back(PlayScreenDump::toJson(*screen));
        }
        engine::Director::getInstance().reset();
        return dumps;
    }
};

TEST_F(Replay, SameSeedAndTouchesGiveTheSameGame) {
    const std::vector<std::string> first = play(31337, 4);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(play(31337, 4), first);
    EXPECT_NE(play(4242, 4).back(), first.back());  // the seed does steer the refills

    const std::string& last = first.back();
    EXPECT_NE(last.find("\"turns\":4"), std::string::npos) << last;
    EXPECT_EQ(fnv1a(last), 391864314905783920ull) << "state after four turns: " << last;
}

TEST_F(Replay, DumpOfTheRunningScreenListsEveryCellWithAllFiveFields) {
    start(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B + 1 x 9", "4* + 5 - 2"}), 30, 2, 3, 4, 5);
    tapAll({0, 1});
    const std::string path = std::string(QUONTA_BINARY_DIR) + "/play-dump.json";
    ASSERT_TRUE(PlayScreenDump::writeRunningPlayScreen(path));
    std::ifstream in(path);
    const std::string json((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(json.rfind("{\"level\":3,\"score\":30,\"turns\":2,\"gold\":4,\"silver\":5,\"remainingSeconds\":5,"
                         "\"runningTotal\":0,\"selection\":[0,1],\"runningTotalAt\":{",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("{\"index\":0,\"op\":5,\"number\":4,\"stoneDirection\":0,\"spare\":0,\"gold\":1,\"x\":"),
              std::string::npos);
    EXPECT_NE(json.find("{\"index\":5,\"op\":5,\"number\":-1,\"stoneDirection\":2,\"spare\":0,\"gold\":0,\"x\":"),
              std::string::npos);
    // The point given for a cell is where a tap selects it.
    const engine::Vec2 at = tileCentre(2);
    char expected[160];
    std::snprintf(expected, sizeof expected, "\"index\":2,\"op\":5,\"number\":5,\"stoneDirection\":0,\"spare\":0,\"gold\":0,\"x\":%.1f,\"y\":%.1f}", at.x, at.y);
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    EXPECT_NE(json.find("{\"index\":24,"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');

    engine::Director::getInstance().reset();
    engine::LogCapture log;
    EXPECT_FALSE(PlayScreenDump::writeRunningPlayScreen(path));  // no play screen runs
    EXPECT_TRUE(log.contains("no play screen"));
}

}  // namespace
}  // namespace play
