// The play screen's board: building it, the tiles, removal of a chain with its blocks, the drop,
// the refill, the in-place replacements items use, the warning shake, and the board settling.

#include "game/HelloWorld.h"

#include "game/SavedGame.h"

#include <algorithm>

#include "ui/Utilities.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "game/BoardChanges.h"
#include "core/GameRandom.h"
#include "rules/Score.h"
#include "ui/ShakeAction.h"

using namespace engine;

namespace {

// The tile pictures are drawn for this size; it is used only when none of them can be loaded.
constexpr Size kFallbackTileSize{48.f, 48.f};
constexpr int kShakeActionTag = 7101;
constexpr float kShakeSeconds = 2.f;
constexpr float kShakeStrength = 0.02f;

constexpr char kDropSound[] = "res/tap-on-nine.mp3";
constexpr char kGoldPopupImage[] = "res/gold-coin-big.png";
constexpr Color4B kPopupOutline{231, 76, 60, 255};
constexpr Color4B kPopupText{253, 204, 86, 255};

}  // namespace

// [SECTION] Building the board

ClippingNode* HelloWorld::getBoard() {
    // Step 1: the cells, loaded (repaired, every index present) or freshly dealt.
    if (!model.board.empty()) {
        model.completeBoard();
    } else {
        // These values are input as well as output: the hook passes them to campaignInitialOdds as
        // the odds to start from, so they have to be set before the call.
        StonePossibilities stones = StoneChanceNone;
        GoldPossibilities gold = GoldChance5;
        initialStonesAndGoldPossibilities(&stones, &gold);
        model.deal(TileOdds{stones, gold}, GameRandom::source());
        // Staged now, the new board commits with the page key on entry: a relaunch shows this
        // board instead of dealing another.
        if (storesItsGame) {
            // stage() is given a level in either case, so one built from defaultLevel() stands in
            // when the model holds none.
            const GameLevel fallback(defaultLevel());
            SavedGame(engine::SettingsStore::getInstance(), dataKeyPrefix())
                .stage(model.board, model.score, model.turns, model.gameLevel ? *model.gameLevel : fallback,
                       model.goldCount, model.silverCount);
        }
    }

    // Step 2: the tiles. All pictures share one size; the first that loads gives it.
    const std::string marker = selectedTileName();
    // Tiles are made in a first pass and placed in a second, because every position depends on
    // tileSize, which is unknown until one picture has loaded. A failed tile stays in the map as
    // an empty pointer and is replaced in the second pass, when a plain tile can be given the
    // right size.
    std::map<int, RefPtr<GameTile>> made;
    for (const auto& [index, cell] : model.board) {
        GameTile* tile = GameTile::createTileFromNode(cell, marker);
        if (tile && tileSize.width <= 0) tileSize = tile->getContentSize();
        made[index] = tile;
    }
    if (tileSize.width <= 0 || tileSize.height <= 0) {
        engine::log("play: no tile picture could be loaded; the board is drawn plain");
        tileSize = kFallbackTileSize;
    }

    boardNode = ClippingNode::create();
    const Size content(kBoardColumns * tileSize.width + 2, kBoardRows * tileSize.height + 2);
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardColumns; ++col) {
            // Cells are numbered row by row from the bottom left, since y grows upwards with the
            // row. With 48-point tiles, index 7 is row 1, column 2, and its centre lies at (120,
            // 72).
            const int index = row * kBoardColumns + col;
            RefPtr<GameTile> tile = made[index];
            if (!tile) tile = makeTile(model.board[index], marker);
            const Vec2 home(tileSize.width * 0.5f + col * tileSize.width,
                            tileSize.height * 0.5f + row * tileSize.height);
            tile->setPosition(home);
            boardNode->addChild(tile.get(), 0);
            tiles[index] = tile;
            // The home position is kept apart from the tile, which moves while it drops or shakes.
            // Drops, refills, popups and the end of a shake all read it back through
            // getTilePosition.
            tilePositions[index] = home;
        }
    }
    boardNode->setContentSize(content);
    // Tiles show inside the board widened by 5 points, so the refill appears at the top edge.
    Node* stencil = Node::create();
    stencil->setContentSize(Size(content.width + 10, content.height + 10));
    stencil->setPosition(-5, -5);
    boardNode->setStencil(stencil);
    return boardNode;
}

// The hook has to return a widget, so the clipping node goes into a layout of exactly its size.
// getBoard must run first, because it sets boardNode.
ui::Widget* HelloWorld::setupBoard() {
    getBoard();
    ui::Layout* holder = ui::Layout::create();
    holder->setContentSize(boardNode->getContentSize());
    boardNode->setPosition(0, 0);
    holder->addChild(boardNode);
    return holder;
}

GameTile* HelloWorld::makeTile(const QuontaNode& cell, const std::string& markerImage) {
    if (GameTile* tile = GameTile::createTileFromNode(cell, markerImage)) return tile;
    engine::log("play: no picture for cell %s; showing it plain", cell.stringRepresentation().c_str());
    return GameTile::createPlainTile(cell, markerImage, tileSize.width > 0 ? tileSize : kFallbackTileSize);
}

int HelloWorld::indexOfNeighborTile(int index, StoneDirections side) {
    return BoardChanges::indexOfNeighborTile(index, side);
}

// An index without a recorded home gives the origin, so a wrong index shows up as a tile in the
// bottom left corner and not as an error.
Vec2 HelloWorld::getTilePosition(int index) const {
    auto it = tilePositions.find(index);
    return it == tilePositions.end() ? Vec2() : it->second;
}

void HelloWorld::initialStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) {
    const TileOdds odds = campaignInitialOdds(model.gameLevel ? model.gameLevel->levelNumber : defaultLevel(),
                                              TileOdds{*stones, *gold});
    *stones = odds.stone;
    *gold = odds.gold;
}

// The odds depend on the state at the moment of the call: the turn count, the length of the chain
// still in model.selection and the blocks now on the board. Clearing the selection before the
// refill would therefore make the chain count as length 0.
void HelloWorld::nextStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) {
    const TileOdds odds = campaignRefillOdds(model.gameLevel ? model.gameLevel->levelNumber : defaultLevel(), model.turns,
                                             static_cast<int>(model.selection.size()), BoardChanges::blockCount(model.board));
    *stones = odds.stone;
    *gold = odds.gold;
}

// [SECTION] Removal, drop and refill

void HelloWorld::removeTiles(std::vector<int>& indexes, std::vector<QuontaNode>* removedCells,
                             std::vector<int>* removedIndexes, std::vector<QuontaNode>* removedNonBlocks,
                             bool remove) {
    // The model changes first and the tiles only follow what it reports. The caller's lists are
    // appended to, never cleared, so one list can gather several removals.
    const PlayModel::Removal removal = model.removeCells(indexes, remove);
    if (removedCells) removedCells->insert(removedCells->end(), removal.cells.begin(), removal.cells.end());
    if (removedIndexes) removedIndexes->insert(removedIndexes->end(), removal.indexes.begin(), removal.indexes.end());
    if (removedNonBlocks) {
        removedNonBlocks->insert(removedNonBlocks->end(), removal.nonBlocks.begin(), removal.nonBlocks.end());
    }
    // removal.indexes and removal.cells run in parallel: entry k of one belongs to entry k of the
    // other. The cell has to come from here, since with `remove` it is no longer looked up on the
    // board.
    for (size_t k = 0; k < removal.indexes.size(); ++k) {
        const int index = removal.indexes[k];
        const QuontaNode& cell = removal.cells[k];
        auto tileIt = tiles.find(index);
        GameTile* tile = tileIt == tiles.end() ? nullptr : tileIt->second.get();
        if (!remove) {
            if (tile && !cell.isBlock()) tile->setState(TileNormal);
            continue;
        }
        showRemovalPopup(index, cell);
        if (tile) {
            // The press is dropped before the tile starts to shrink, so that a touch still under
            // way does not go on acting on a tile that is leaving.
            forgetPressOn(tile);
            tile->stopActionByTag(kShakeActionTag);
            tile->runAction(Sequence::create({ScaleTo::create(0.3f, 0.f), RemoveSelf::create()}));
        }
    }
}

void HelloWorld::showRemovalPopup(int index, const QuontaNode& cell) {
    // A gold cell shows its coin; any other cell, or a gold one whose picture is missing, its points.
    Node* popup = cell.isGold() ? Sprite::create(kGoldPopupImage) : nullptr;
    if (!popup) {
        Label* points = Label::createWithTTF(std::to_string(Score::scoreForNode(cell)), Utilities::biryaniFont(), 20);
        points->enableOutline(kPopupOutline, 1);
        points->setTextColor(kPopupText);
        popup = points;
    }
    const Vec2 at = getTilePosition(index);
    popup->setPosition(at);
    boardNode->addChild(popup, 100);
    // The two parts overlap: the popup rises 10 points in 0.9 s, starts to fade at 0.5 s and
    // removes itself at 1.5 s. It needs no owner beyond boardNode.
    popup->runAction(Spawn::create({MoveTo::create(0.9f, at + Vec2(0, 10)),
                                    Sequence::create({DelayTime::create(0.5f), FadeOut::create(1.f),
                                                      RemoveSelf::create()})}));
}

// The model has already moved the cells when the loop starts; the loop re-keys the tiles to match.
// It relies on falls within a column coming lowest first: with cell 0 gone, 5 must move to 0
// before 10 moves to 5, or the tile from 10 would overwrite the one still listed at 5.
void HelloWorld::dropTiles(const std::vector<int>& removed) {
    for (const TileFall& fall : model.drop(removed)) {
        auto it = tiles.find(fall.from);
        if (it == tiles.end()) continue;
        RefPtr<GameTile> tile = it->second;
        tiles.erase(it);
        // Lower tiles start first, so a column does not move as one piece. A tile from row 1
        // starts at 0.1 s, one from row 4 at 0.4 s, landing at 0.9 s.
        const float delay = 0.1f * static_cast<float>(fall.fromRow);
        tile->runAction(Sequence::create(
            {DelayTime::create(delay), EaseElasticOut::create(MoveTo::create(0.5f, getTilePosition(fall.to)), 0.5f)}));
        if (model.board.at(fall.to).isBlock()) tile->rotateStone(true, delay);
        tiles[fall.to] = tile;
    }
    Utilities::playSoundEffect(kDropSound);
}

std::vector<int> HelloWorld::emptyTiles() const { return BoardChanges::emptyIndexes(model.board); }

void HelloWorld::fillUpEmptySpace() {
    StonePossibilities stones = StoneChanceNone;
    GoldPossibilities gold = GoldChanceNone;
    // Asked before the refill, so the block count covers only the cells that survived the turn and
    // not the new ones.
    nextStonesAndGoldPossibilities(&stones, &gold);
    const std::vector<std::pair<int, QuontaNode>> filled = model.refill(TileOdds{stones, gold}, GameRandom::source());

    const std::string marker = selectedTileName();
    const float top = boardNode->getContentSize().height;
    float longest = 0.f;
    for (const auto& [index, cell] : filled) {
        const int row = index / kBoardColumns;
        GameTile* tile = makeTile(cell, marker);
        const Vec2 home = getTilePosition(index);
        // Every new tile falls the same distance, whatever its row. With 48-point tiles the board
        // is 242 high: row 0 starts at 290 and ends at 24, row 4 starts at 482 and ends at 216,
        // both 266 points.
        tile->setPosition(home.x, top + static_cast<float>(row + 1) * tileSize.height);
        boardNode->addChild(tile, 0);
        const float delay = 0.6f + 0.1f * static_cast<float>(row);
        tile->runAction(Sequence::create(
            {DelayTime::create(delay), EaseElasticOut::create(MoveTo::create(1.f, home), 0.5f)}));
        // The wait has to cover the slowest tile, because touch comes back when the board settles.
        // A tile for row 4 starts at 1.0 s and rests at 2.0 s; when nothing was filled the wait is
        // 0.
        longest = std::max(longest, delay + 1.f);
        tiles[index] = tile;
    }
    settleBoardAfter(longest);
}

// [SECTION] Replacements (items)

void HelloWorld::redrawTiles() {
    if (!boardNode) return;
    // Touch is switched off while tiles fly (a tile in flight would stop where it is); a
    // listener taken off for an overlay or a pushed screen leaves the board settled.
    if (touchListener && !touchListener->isEnabled()) {
        redrawWhenSettled = true;
        return;
    }
    redrawWhenSettled = false;
    // Every tile is about to be replaced, so a press held on an old one would point at a tile no
    // longer on the board.
    pressedTile.reset();
    isPressingTile = false;
    for (auto& [index, old] : tiles) {
        auto cell = model.board.find(index);
        // A removed tile can still be listed here without a cell in the model; it is not made
        // again.
        if (!old || cell == model.board.end()) continue;
        RefPtr<GameTile> tile = makeTile(cell->second, selectedTileName());
        tile->setPosition(old->getPosition());
        if (std::find(model.selection.begin(), model.selection.end(), index) != model.selection.end()) {
            tile->setState(TileSelected);
        }
        // This mark is read from the old tile and not from the model, so it must be copied before
        // `old` is replaced below.
        if (cell->second.isBlock()) tile->setStoneWillBeRemoved(old->isShowingStoneWillBeRemoved());
        old->removeFromParent();
        boardNode->addChild(tile.get(), 0);
        // `old` refers to the map's own entry, so this swaps the value under the same key and
        // leaves the iteration valid. Until here the map also kept the old tile alive after it
        // left its parent.
        old = tile;
    }
    Director::getInstance().setNeedsDraw();
}

void HelloWorld::swapCell(int index, const QuontaNode& cell) {
    auto tileIt = tiles.find(index);
    if (tileIt != tiles.end()) {
        forgetPressOn(tileIt->second.get());
        tileIt->second->runAction(Sequence::create({ScaleTo::create(0.3f, 0.f), RemoveSelf::create()}));
    }
    GameTile* tile = makeTile(cell, "");
    tile->setPosition(getTilePosition(index));
    tile->setScale(0.f);
    boardNode->addChild(tile, 0);
    // The old tile is gone after 0.3 s, and the new one, invisible at scale 0, waits until 0.7 s
    // and is full size at 1.0 s. The replace methods settle the board after 1 s to match; change
    // these times together.
    tile->runAction(Sequence::create(
        {DelayTime::create(0.7f), EaseElasticOut::create(ScaleTo::create(0.3f, 1.f), 0.6f)}));
    tiles[index] = tile;
}

void HelloWorld::replaceANodeWithNumber(int number, const std::vector<int>& indexes) {
    for (const auto& [index, cell] : model.replaceWithNumber(number, indexes)) swapCell(index, cell);
    settleBoardAfter(1.f);
}

void HelloWorld::replaceNodesWithOperator(Op op, const std::vector<int>& indexes) {
    std::map<int, Op> operators;
    // Keyed by index, so an index listed twice is replaced once.
    for (int index : indexes) operators[index] = op;
    replaceNodesWithOperators(operators);
}

void HelloWorld::replaceNodesWithOperators(const std::map<int, Op>& operators) {
    for (const auto& [index, cell] : model.replaceWithOperators(operators)) swapCell(index, cell);
    settleBoardAfter(1.f);
}

// [SECTION] Shaking and settling

void HelloWorld::shakeTiles(bool on) {
    // Repeating the current state does nothing, which keeps a second shake from being stacked on
    // the first.
    if (on == shaking) return;
    shaking = on;
    for (auto& [index, tile] : tiles) {
        // Tiles that have shrunk away stay in the map but have no parent, so they are passed over.
        if (!tile || tile->getParent() != boardNode) continue;
        if (on) {
            Action* shake = ShakeAction::create(kShakeSeconds, kShakeStrength);
            shake->setTag(kShakeActionTag);
            tile->runAction(shake);
        } else {
            // Only the shake stops: a press or a hint wobble under way keeps going.
            tile->stopActionByTag(kShakeActionTag);
            // A shake can be stopped while the tile is off its place, so the tile is put back on
            // its home position.
            tile->setPosition(getTilePosition(index));
        }
    }
}

void HelloWorld::settleBoardAfter(float seconds) {
    // One settle per board change: a later change replaces the wait of an earlier one.
    scheduleOnce([this](float) { animationDidFinish(); }, std::max(seconds, 0.f), "boardSettled");
}

void HelloWorld::animationDidFinish() {
    if (checkGameState(true)) resumeTouch();
}

// [SECTION] Moves left and hints

bool HelloWorld::canStillPlay() const { return model.canStillPlay(); }

// Hint tiles are numbered from 1 in the order the model gives them, while the second argument
// counts from 0: the third tile gets 3 and 2. An empty hint marks nothing but is still reported as
// used.
void HelloWorld::continueShowingHint() {
    const std::vector<int> hint = model.hintIndexes();
    for (size_t k = 0; k < hint.size(); ++k) {
        auto tile = tiles.find(hint[k]);
        if (tile != tiles.end() && tile->second) {
            tile->second->showHintLayerWithNumber(static_cast<int>(k) + 1, static_cast<float>(k));
        }
    }
    // The level hears of the hint before the check below, so that check already sees any progress
    // the hint made.
    model.reportToLevel(GameEventHintUsed, model.selection, model.board);
    checkGameState(true);
}
