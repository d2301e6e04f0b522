/*
 * Saves games through one store object and loads them back, often through a second one on the same
 * file, to check what really reaches the disk. Other tests write keys and blobs by hand into an
 * in-memory store and look at how load repairs, clamps or replaces them. The key prefix keeps the
 * games of the two modes apart, while the coins have no prefix and are shared. The log of the
 * store is read directly to count commits, which shows that a save or a clear is written as one
 * unit.
 */
#include "game/SavedGame.h"

#include "CellFixtures.h"
#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/BoardCodec.h"
#include "game/BoardRepair.h"
#include "core/Counters.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// The level handed to load as the fallback for a store without a usable one. Level 14 has no
// missions, so an endless game starts with an empty list.
constexpr int kCampaignDefaultLevel = 1;
constexpr int kEndlessDefaultLevel = 14;

// A store in a folder of its own, removed afterwards; reopen() gives a second store object on the
// same file while the first stays alive, which is what a new process finds after a kill: only
// what was committed.
class SavedGameOnDisk : public ::testing::Test {
protected:
    // The ASSERT macros stop the setup at the first failure, and a fatal failure here keeps the
    // test body from running on a store that never opened.
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dir = temp.path();
        ASSERT_TRUE(store.open(dir.string()));
    }
    // Uses EXPECT because an ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer.
    std::unique_ptr<SettingsStore> reopen() const {
        auto fresh = std::make_unique<SettingsStore>();
        EXPECT_TRUE(fresh->open(dir.string()));
        return fresh;
    }

    // The order of these members matters: they are destroyed from last to first, so the store goes
    // before the folder that holds its file.
    quonta::test::TempFolder temp{"saved-game"};
    fs::path dir;
    SettingsStore store;
};

// A level with some progress: mission 10 of level 3 complete, the others part way or untouched.
GameLevel levelThreeInProgress() {
    GameLevel level(3);
    level.missions[0].progress = 1;  // MissionTwoMultiplies, target 1
    level.missions[1].progress = 0;
    // Must agree with the progress set above. The list itself is not what a load relies on: it
    // names the mission again because the stored progress 1 equals the target 1.
    level.completedMissions.push_back(level.missions[0].identifier);
    return level;
}

// Commits recorded in the store's write-ahead log: frames whose header carries a database size
// (only a transaction's last frame does), counted while the frame salts match the log header.
int committedTransactions(const fs::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below turns into 0
    // commits.
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    auto be32 = [&](std::size_t at) {
        // The log stores its numbers with the highest byte first. The bytes are widened to
        // unsigned 32 bits before the shift, because a plain byte would become a signed int and a
        // high one shifted by 24 could overflow it.
        return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
               std::uint32_t{b[at + 2]} << 8 | std::uint32_t{b[at + 3]};
    };
    if (b.size() < 32) return 0;
    // The page size comes from the log's own header, since the length of a frame depends on it.
    const std::size_t pageSize = be32(8);
    int commits = 0;
    // A frame is a 24-byte header plus one page, so with pages of 4096 bytes the steps are 4120.
    // The condition needs a whole frame to fit, so a partly written one at the end is not read.
    for (std::size_t at = 32; at + 24 + pageSize <= b.size(); at += 24 + pageSize) {
        // The log is reused from the start without being cut, so old frames can follow the current
        // ones. Their salts differ from those in the header, and counting them would add commits
        // from an earlier round.
        if (be32(at + 8) != be32(16) || be32(at + 12) != be32(20)) break;
        if (be32(at + 4) != 0) ++commits;
    }
    return commits;
}

}  // namespace

// [Round trips]

TEST_F(SavedGameOnDisk, ANewProcessLoadsTheSameBoardScoreTurnsLevelCoinsAndProgress) {
    const Board board = fullBoard();
    ASSERT_TRUE(SavedGame(store, "").save(board, 4321, 17, levelThreeInProgress(), 12, 7));

    // The first store is still open here, so nothing has been written by closing it. What the
    // second store finds was committed by save.
    const auto fresh = reopen();
    const LoadedGame game = SavedGame(*fresh, "").load(kCampaignDefaultLevel);

    ASSERT_TRUE(game.board.has_value());
    EXPECT_TRUE(sameBoard(board, *game.board));
    EXPECT_EQ(game.score, 4321);
    EXPECT_EQ(game.turns, 17);
    EXPECT_EQ(game.gold, 12);
    EXPECT_EQ(game.silver, 7);
    EXPECT_EQ(game.level.levelNumber, 3);
    ASSERT_EQ(game.level.missions.size(), 5u);
    EXPECT_EQ(game.level.missions[0].progress, 1);
    // Only mission 10 has reached its target, so the other four must not appear.
    EXPECT_EQ(game.level.completedMissions, std::vector<MissionIdentifier>{MissionTwoMultiplies});
}

TEST_F(SavedGameOnDisk, StoresUnderTheKeyNamesAndLayoutOtherVersionsRead) {
    Board board;
    // One cell keeps the expected blobs short: 4 bytes for the index and 20 for the fields.
    board[0] = QuontaNode::numberCell(5);
    ASSERT_TRUE(SavedGame(store, "ENDLESS_").save(board, 10, 2, levelThreeInProgress(), 1, 2));

    const auto fresh = reopen();
    EXPECT_EQ(fresh->getBlob("ENDLESS_SEQUENCES_KEY_KEY"), int32Bytes({0}));
    // The order op, number, direction, spare, gold is part of the saved format; changing it would
    // make existing saves unreadable.
    EXPECT_EQ(fresh->getBlob("ENDLESS_SEQUENCES_VALUE_KEY"), int32Bytes({OpNone, 5, StoneUp, 0, 0}));
    EXPECT_EQ(fresh->getInt("ENDLESS_CURRENT_SCORE_KEY"), 10);
    EXPECT_EQ(fresh->getInt("ENDLESS_NUM_OF_SUCCESSES_KEY"), 2);
    EXPECT_EQ(fresh->getInt("ENDLESS_GAME_LEVEL_KEY"), 3);
    // The coins carry no prefix even though this game was saved with one.
    EXPECT_EQ(fresh->getInt("NUM_OF_STARS_KEY"), 1);
    EXPECT_EQ(fresh->getInt("NUM_OF_SILVERS_KEY"), 2);
    // The key names the mission, the level and the mission again, so the same mission in two
    // levels has two separate entries.
    EXPECT_EQ(fresh->getInt("ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10"), 1);
    // Mission 14 has no progress, yet its key is written: a save stores zeros too and so replaces
    // older values.
    EXPECT_TRUE(fresh->hasKey("ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_14_3_14"));
    EXPECT_FALSE(fresh->hasKey("MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10"));
}

TEST_F(SavedGameOnDisk, EndlessAndCampaignKeepTheirOwnGamesButShareTheCoins) {
    Board campaignBoard = fullBoard();
    Board endlessBoard;
    endlessBoard[4] = QuontaNode::blockCell(StoneLeft);
    SavedGame campaign(store, StoredKeys::CAMPAIGN_KEY_PREFIX);
    SavedGame endless(store, StoredKeys::ENDLESS_KEY_PREFIX);

    ASSERT_TRUE(campaign.save(campaignBoard, 500, 5, GameLevel(2), 3, 4));
    // Saved second, with coins 8 and 6 in place of 3 and 4. Since both modes write the same coin
    // keys, these are the values both loads must give.
    ASSERT_TRUE(endless.save(endlessBoard, 900, 9, GameLevel(14), 8, 6));

    const auto fresh = reopen();
    const LoadedGame c = SavedGame(*fresh, "").load(kCampaignDefaultLevel);
    const LoadedGame e = SavedGame(*fresh, "ENDLESS_").load(kEndlessDefaultLevel);
    EXPECT_TRUE(sameBoard(campaignBoard, *c.board));
    EXPECT_TRUE(sameBoard(endlessBoard, *e.board));
    EXPECT_EQ(c.score, 500);
    EXPECT_EQ(e.score, 900);
    EXPECT_EQ(c.turns, 5);
    EXPECT_EQ(e.turns, 9);
    EXPECT_EQ(c.level.levelNumber, 2);
    EXPECT_EQ(e.level.levelNumber, 14);
    EXPECT_TRUE(e.level.missions.empty());
    // The later save's coins are the only coins.
    EXPECT_EQ(c.gold, 8);
    EXPECT_EQ(e.gold, 8);
    EXPECT_EQ(c.silver, 6);
    EXPECT_EQ(e.silver, 6);
}

// [Defaults and clearing]

TEST(SavedGame, AFreshStoreHasNoBoardAndStartsTheModesDefaultLevel) {
    SettingsStore store;
    store.openInMemory();
    const LoadedGame campaign = SavedGame(store, "").load(kCampaignDefaultLevel);
    const LoadedGame endless = SavedGame(store, "ENDLESS_").load(kEndlessDefaultLevel);

    EXPECT_FALSE(campaign.board.has_value());
    EXPECT_EQ(campaign.score, 0);
    EXPECT_EQ(campaign.turns, 0);
    EXPECT_EQ(campaign.gold, 0);
    EXPECT_EQ(campaign.silver, 0);
    EXPECT_EQ(campaign.level.levelNumber, 1);
    EXPECT_EQ(campaign.level.missions.size(), 4u);
    EXPECT_TRUE(campaign.level.completedMissions.empty());
    EXPECT_EQ(endless.level.levelNumber, 14);
}

TEST(SavedGame, CountersFromTheStoreComeBackInTheRangeTheGameCanShowAndAddTo) {
    using Counters::kMaxCounter;
    const struct {
        int stored;
        int loaded;
    } cases[] = {{INT_MAX, kMaxCounter}, {kMaxCounter + 1, kMaxCounter}, {kMaxCounter, kMaxCounter},
                 {37, 37},           {-1, 0},                           {INT_MIN, 0}};
    for (const auto& c : cases) {
        SettingsStore store;
        store.openInMemory();
        // One stored value goes into the four counters and a mission's progress, so each row
        // checks five fields against the same limits. Values above kMaxCounter come back as
        // kMaxCounter and negative ones as 0, while 37 is untouched.
        for (const char* name : {StoredKeys::CURRENT_SCORE_KEY, StoredKeys::NUM_OF_SUCCESSES_KEY,
                                 StoredKeys::NUM_OF_STARS_KEY, StoredKeys::NUM_OF_SILVERS_KEY}) {
            store.setInt(name, c.stored);
        }
        store.setInt(StoredKeys::missionProgressKey("", GameLevel(1).missions[0].identifier, 1), c.stored);
        const LoadedGame game = SavedGame(store, "").load(kCampaignDefaultLevel);
        EXPECT_EQ(game.score, c.loaded) << c.stored;
        EXPECT_EQ(game.turns, c.loaded) << c.stored;
        EXPECT_EQ(game.gold, c.loaded) << c.stored;
        EXPECT_EQ(game.silver, c.loaded) << c.stored;
        EXPECT_EQ(game.level.missions[0].progress, c.loaded) << c.stored;
    }
    SettingsStore store;
    store.openInMemory();
    // Unlike the counters, a bad level is not clamped to 0: load falls back to the default level
    // it was given.
    store.setInt(StoredKeys::GAME_LEVEL_KEY, -3);
    EXPECT_EQ(SavedGame(store, "").load(kCampaignDefaultLevel).level.levelNumber, 1) << "a negative level is none";
}

TEST_F(SavedGameOnDisk, AfterClearALoadHasNoBoardAndZeroScoreAtTheStoredLevelWithCoinsKept) {
    SavedGame campaign(store, "");
    ASSERT_TRUE(campaign.save(fullBoard(), 700, 11, levelThreeInProgress(), 5, 9));
    ASSERT_TRUE(SavedGame(store, "ENDLESS_").save(fullBoard(), 300, 3, GameLevel(14), 5, 9));

    // Clearing ends the current game but not the campaign: board, score and turns go, while the
    // level, its mission progress and the coins stay.
    ASSERT_TRUE(campaign.clear());

    const auto fresh = reopen();
    const LoadedGame game = SavedGame(*fresh, "").load(kCampaignDefaultLevel);
    EXPECT_FALSE(game.board.has_value());
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.turns, 0);
    EXPECT_EQ(game.level.levelNumber, 3);
    EXPECT_EQ(game.level.completedMissions, std::vector<MissionIdentifier>{MissionTwoMultiplies});
    EXPECT_EQ(game.gold, 5);
    EXPECT_EQ(game.silver, 9);
    // The other mode's game is untouched.
    const LoadedGame endless = SavedGame(*fresh, "ENDLESS_").load(kEndlessDefaultLevel);
    // Both modes were saved in the same store, so a clear that ignored the prefix would show here.
    EXPECT_TRUE(endless.board.has_value());
    EXPECT_EQ(endless.score, 300);
}

TEST(SavedGame, AStoredProgressEqualToTheTargetCompletesTheMissionInLevelOrder) {
    SettingsStore store;
    store.openInMemory();
    store.setInt("GAME_LEVEL_KEY", 7);  // missions 29, 28, 30 (a streak of 10), 31
    // Stored before mission 28 but expected after it, since the completed list follows the order
    // of the level and not that of the writes.
    store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_30_7_30", 10);
    store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_28_7_28", 1);
    // The value is a float where the other entries are ints. It has to read as no progress, so
    // mission 29 stays open.
    store.setFloat("MISSIONS_COMPLETED_PROGRESS_KEY_29_7_29", 0.0f);  // as a full clear writes it
    store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_31_7_31", 0);
    store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_31_6_31", 1);  // another level's key

    const LoadedGame game = SavedGame(store, "").load(kCampaignDefaultLevel);

    ASSERT_EQ(game.level.missions.size(), 4u);
    EXPECT_EQ(game.level.missions[2].progress, 10);
    EXPECT_EQ(game.level.completedMissions,
              (std::vector<MissionIdentifier>{MissionFourBlocks, MissionStreak10}));
}

// [One commit per operation]

TEST_F(SavedGameOnDisk, ASaveAndAClearAreEachOneCommit) {
    // Any setting will do: the flush creates the log and puts at least one commit in it, so the
    // count below starts from a log known to be readable.
    store.setBool("PLAY_SOUND_KEY", true);
    ASSERT_TRUE(store.flush());
    const fs::path wal = dir / (std::string(SettingsStore::kFileName) + "-wal");
    ASSERT_TRUE(fs::exists(wal)) << "the store is expected to keep a write-ahead log";
    const int before = committedTransactions(wal);
    ASSERT_GT(before, 0);

    SavedGame game(store, "");
    ASSERT_TRUE(game.save(fullBoard(), 100, 1, levelThreeInProgress(), 2, 3));
    // A save writes two blobs and a number of separate keys. One more commit means they land
    // together, so a kill in between cannot leave a new board with an old score.
    EXPECT_EQ(committedTransactions(wal), before + 1);
    // Nothing may wait for a later flush, or part of the save would be lost if the process ended
    // here.
    EXPECT_EQ(store.stagedCount(), 0u);

    ASSERT_TRUE(game.clear());
    EXPECT_EQ(committedTransactions(wal), before + 2);
    EXPECT_EQ(store.stagedCount(), 0u);
}

// [Damaged blobs]

namespace {

struct DamagedCase {
    const char* what;
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> cells;
    // What the load must return after cutting, pairing and repairing, not what the bytes literally
    // say.
    Board expected;
};

// Takes the first vector by value so it can be extended and returned; the caller's own bytes stay
// as they are.
std::vector<std::uint8_t> cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> cellBytes(const QuontaNode& c) {
    // Written out field by field instead of calling the codec, so a mistake in encode cannot hide
    // itself in the expected data.
    return int32Bytes({c.op, c.number, c.stoneDirection, c.spare, c.gold});
}

std::vector<DamagedCase> damagedCases() {
    const QuontaNode five = QuontaNode::numberCell(5);
    const QuontaNode plus = QuontaNode::operatorCell(OpPlus);
    const QuontaNode block = cellOf(OpNone, -1, StoneBottom, 42, 0);
    const BoardCodec::Blobs full = BoardCodec::encode(fullBoard());
    std::vector<DamagedCase> cases;

    // 510 bytes hold 25 records of 20 bytes with 10 left over. The extra bytes are 0xff so that
    // reading them as a cell would be noticed.
    cases.push_back({"a 510-byte cell blob gives 25 cells, the last 10 bytes ignored", full.indexes,
                     cat(full.cells, std::vector<std::uint8_t>(10, 0xff)), fullBoard()});
    // 103 bytes are 25 indexes of 4 bytes and a rest of 3, which is too short for another.
    cases.push_back({"an index blob of 103 bytes reads 25 indexes",
                     cat(full.indexes, {1, 2, 3}), full.cells, fullBoard()});
    // One byte short of a record on both sides: 3 of 4 for an index and 19 of 20 for a cell.
    cases.push_back({"blobs shorter than one record give an empty board", {1, 0, 0}, std::vector<std::uint8_t>(19, 1), {}});
    // The pairs are counted by the shorter side: three indexes and one cell give one pair, and
    // indexes 3 and 4 are not filled with invented cells.
    cases.push_back({"more indexes than cells pair only the cells there are",
                     int32Bytes({2, 3, 4}), cellBytes(five), {{2, five}}});
    cases.push_back({"more cells than indexes pair only the indexes there are",
                     int32Bytes({6}), cat(cellBytes(plus), cellBytes(five)), {{6, plus}}});
    // A skipped index still uses up its cell. 3 is second and takes the plus, 24 is sixth and
    // takes the block; dropping bad indexes before pairing would shift the cells.
    cases.push_back({"indexes 25, 100, -1 and the lowest int are ignored, the others kept",
                     int32Bytes({25, 3, 100, -1, INT32_MIN, 24}),
                     cat(cat(cat(cellBytes(five), cellBytes(plus)), cat(cellBytes(five), cellBytes(five))),
                         cat(cellBytes(five), cellBytes(block))),
                     {{3, plus}, {24, block}}});
    cases.push_back({"a later duplicate index overwrites the earlier one", int32Bytes({8, 8}),
                     cat(cellBytes(five), cellBytes(plus)), {{8, plus}}});
    // 33 is 8 more than 25, so an index wrapped round the board would hit 8 and replace the five.
    cases.push_back({"a duplicate outside the board does not overwrite", int32Bytes({8, 33}),
                     cat(cellBytes(five), cellBytes(plus)), {{8, five}}});
    // Shows that one bad field does not cost the whole cell: the 6 keeps its gold though its op is
    // wrong, and the last cell keeps its spare value of -4 though the rest is replaced.
    cases.push_back({"impossible fields are repaired cell by cell", int32Bytes({0, 1, 2, 3, 4}),
                     cat(cat(cat(cellBytes(cellOf(0, 0, StoneLeft, 1, 0)),        // block
                                 cellBytes(cellOf(OpMinus, 12, StoneUp, 0, 1))),  // gold minus
                             cat(cellBytes(cellOf(OpPlus, 6, StoneUp, 0, 1)),     // plus on a 6
                                 cellBytes(cellOf(OpNone, -1, 7, 2, 1)))),        // block pointing 7
                         cellBytes(cellOf(-5, 1000, -3, -4, -5))),
                     {{0, cellOf(OpNone, -1, StoneLeft, 1, 0)},
                      {1, cellOf(OpMinus, 0, StoneUp, 0, 0)},
                      {2, cellOf(OpNone, 6, StoneUp, 0, 1)},
                      {3, cellOf(OpNone, -1, StoneUp, 2, 0)},
                      {4, cellOf(OpNone, -1, StoneUp, -4, 0)}}});
    // Different from having no blobs at all: the keys exist, so the load still returns a board,
    // only one without cells.
    cases.push_back({"two empty blobs are an empty board", {}, {}, {}});
    return cases;
}

}  // namespace

TEST(SavedGame, ADamagedBoardLoadsAsTheReadablePairsRepairedWithNoPhantomIndex) {
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        store.openInMemory();
        store.setBlob("SEQUENCES_KEY_KEY", c.indexes);
        store.setBlob("SEQUENCES_VALUE_KEY", c.cells);
        // Stored beside the damaged board to show that bad blobs do not stop the other values from
        // loading.
        store.setInt("NUM_OF_STARS_KEY", 31);

        const LoadedGame game = SavedGame(store, "").load(kCampaignDefaultLevel);

        ASSERT_TRUE(game.board.has_value());
        EXPECT_TRUE(sameBoard(c.expected, *game.board));
        EXPECT_EQ(game.gold, 31);
    }
}

TEST(SavedGame, OneMissingBlobMeansNoStoredBoard) {
    const BoardCodec::Blobs full = BoardCodec::encode(fullBoard());
    for (const char* present : {"SEQUENCES_KEY_KEY", "SEQUENCES_VALUE_KEY"}) {
        SCOPED_TRACE(present);
        SettingsStore store;
        store.openInMemory();
        // Turned into a string so that the text is compared; comparing the two pointers would
        // depend on where the literals are stored.
        store.setBlob(present, std::string(present) == "SEQUENCES_KEY_KEY" ? full.indexes : full.cells);
        EXPECT_FALSE(SavedGame(store, "").load(kCampaignDefaultLevel).board.has_value());
    }
}

// [Debug listing]

TEST(SavedGame, PrintsEachEntryAsIndexAndCellText) {
    Board board;
    board[0] = QuontaNode::numberCell(7);
    board[3] = QuontaNode::operatorCell(OpMultiply);
    board[24] = QuontaNode::blockCell(StoneRight);
    // Has to exist before the listing is printed, because it can only collect lines logged while
    // it is alive.
    engine::LogCapture capture;
    SavedGame::printSequences(board);
    // The lines follow the board's index order. A block prints as plain stone, without the
    // direction it points in.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"0 => 7", "3 => x", "24 => stone"}));
}
