// A board dealt for a new game is stored at once, with the commit that starts the game, so a
// relaunch shows that board and no other.
#include "game/HelloWorld.h"

#include <gtest/gtest.h>

#include "core/GameRandom.h"
#include "game/SavedGame.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

class NewBoard : public PlayFixture {};

TEST_F(NewBoard, IsStoredWhenItIsDealtSoARelaunchShowsTheSameBoard) {
    startStored();
    const Board dealt = screen->getBoardCells();
    ASSERT_EQ(dealt.size(), 25u);
    EXPECT_EQ(store().stagedCount(), 0u) << "committed with the scene's entry";
    const LoadedGame stored = SavedGame(store(), "").load(1);
    ASSERT_TRUE(stored.board.has_value()) << "the new board is not stored before its first turn";
    EXPECT_EQ(*stored.board, dealt);

    // A relaunch, with other random draws than the first launch had.
    engine::Director::getInstance().reset();
    GameRandom::useSeed(777);
    startStored();
    EXPECT_EQ(screen->getBoardCells(), dealt);
}

}  // namespace
}  // namespace play
