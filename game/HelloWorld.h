#pragma once
// The play screen: one game of the campaign, and the base of the other play modes, which change
// it only through the virtual hooks below (declared in their table order). It owns the 5 x 5
// board of cells, the tile of each cell, the chain being picked, the turn's countdown, score,
// turns, coins and the current campaign level. One turn: the first number picked starts a 5 s
// countdown; the chain alternates number and operator and is read left to right; it is taken
// when the countdown ends on a chain that makes 9, or when the player taps a running total of 9.
// A taken chain leaves with the blocks whose dot points at it, the columns fall and refill; a
// failed chain of two or more tiles turns one of them into a block. Touch is off from the end of
// a turn until the board has settled. The game is saved after every turn.
//
// Source files: HelloWorld.cpp (creation, lifecycle, saved game, level, game over),
// HelloWorldRows.cpp (status rows and side buttons, built by StatusRows; coins; level bar),
// HelloWorldBoard.cpp (board, tiles, removal, drop and refill), HelloWorldTurn.cpp (touches,
// selection), HelloWorldTurnEnd.cpp (countdown, turn end, combo label), HelloWorldKeys.cpp
// (keyboard play), HelloWorldItems.cpp (the inventory and items).
// Sizes in design points, times in seconds. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/GameLevel.h"
#include "engine/base/RefPtr.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/FocusRing.h"
#include "engine/scene/LayerColor.h"
#include "game/EndGameConfirmLayerCallback.h"
#include "game/GameOverCallback.h"
#include "items/ItemsSceneCallback.h"
#include "game/GameTile.h"
#include "game/MenuLayerDelegate.h"
#include "game/PlayModel.h"
#include "game/StatusRows.h"
#include "rules/Board.h"
#include "rules/TileOdds.h"
#include "ui/AlertLayerDelegate.h"

namespace engine {
class ClippingNode;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Scene;
namespace ui {
class Layout;
class LoadingBar;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace ui
}  // namespace engine
class MyHBox;
struct ItemEffect;
class MyVBox;

enum UserTotalLabelState : int {
    UserTotalNormal = 0,
    UserTotalNine = 1,  // the chain makes 9, ends on a number and can be taken
};

class HelloWorld : public engine::LayerColor,
                   public GameOverCallback,
                   public EndGameConfirmLayerCallback,
                   public ItemsSceneCallback,
                   public AlertLayerDelegate,
                   public MenuLayerDelegate {
public:
    static constexpr engine::Color4B kDayColor = StatusRows::kDayColor;
    static constexpr engine::Color4B kNightColor = StatusRows::kNightColor;
    static constexpr int kOverlayZOrder = 1000;
    static constexpr int kTouchPriority = 30;
    static constexpr int kLastCampaignLevel = 13;
    static constexpr int kEndlessLevel = 14;  // the level after the campaign (and of endless mode)

    // [SECTION] Creation
    // A new scene holding one new campaign play screen (null when it cannot be built).
    static engine::Scene* createScene();
    // A new autoreleased play screen, initialised (loaded or freshly dealt), or null.
    static HelloWorld* create();
    // The play screen inside `scene` (a scene made by createScene), or null.
    static HelloWorld* fromScene(engine::Scene* scene);

    // [SECTION] Hooks, in table order
    virtual void setupGameLevel();
    virtual void setupLevelBar();
    virtual void setupGoldAndSilverBox();
    virtual void setupTurnsAndScoreBox();
    virtual MyHBox* setupScoreRow(float width);
    virtual engine::ui::Widget* setupBoard();
    virtual MyHBox* setupBottomButtonsRow();
    virtual void initialStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold);
    virtual void setScoreWithScore(int score);
    // True when the level is complete and its ending is on the way.
    virtual bool checkMissionProgress(bool animate);
    // True while a chain to 9 is left; otherwise the end of the game is scheduled.
    virtual bool checkGameOver();
    virtual void showLevelBarHint(float dt);
    // Ends the turn: takes the chain when `madeNine`, otherwise the penalty.
    virtual void timesUp(bool madeNine);
    // Appends to `indexes` the blocks that point at them and fills the lists that are given;
    // with `remove` the listed cells (blocks among them too) leave the board with their popups,
    // else the tiles are only deselected. Items and the gold rush call it with any indexes.
    virtual void removeTiles(std::vector<int>& indexes, std::vector<QuontaNode>* removedCells,
                             std::vector<int>* removedIndexes, std::vector<QuontaNode>* removedNonBlocks,
                             bool remove);
    virtual void nextStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold);
    virtual void didRemoveDropAndFillUpEmptySpaces();
    virtual void startTimer();
    virtual void stopTimer();
    virtual void showComboLevel();
    virtual void shakeTiles(bool on);
    // The selection marker's picture ("" for the default).
    virtual std::string selectedTileName();
    // Stores the game (the level's mission progress too) and flushes.
    virtual void saveGame(const Board& board, int score, int turns, const GameLevel* level, int gold,
                          int silver);
    virtual void resetGameLevelProgress(const GameLevel* level);
    virtual void saveGold(int gold);
    virtual void saveSilver(int silver);
    // Reads the stored game; `board` is left alone when none is stored. `level` always gets a
    // new level, owned by the caller.
    virtual void loadGame(Board* board, int* score, int* turns, std::unique_ptr<GameLevel>& level,
                          int* gold, int* silver);
    virtual void clearSavedGame();
    virtual std::string dataKeyPrefix();
    virtual int defaultLevel();
    // Whole seconds of a turn.
    virtual int defaultTurnDuration();
    virtual std::string pageStringKey();
    virtual bool shouldShowTapMe();
    virtual std::string backgroundMusic();
    virtual float verticalSpacing();
    virtual bool checkGameState(bool checkForGameOver);
    virtual bool isNightMode();
    virtual void userDidSelectNode();
    virtual void showGameOver(int score);
    virtual void restartGame();
    // The tap on the running total (acts as the end of a tap): takes a chain that makes 9.
    virtual void didTapCurrentTotalLabel(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapOkButton(AlertLayer* alert) override;
    void didTapNewGame(GameOver* overlay) override;
    void didTapUseHint(GameOver* overlay) override;
    void didTapEndGame(EndGameConfirmLayer* overlay) override;
    // The inventory (HelloWorldItems.cpp): closed with BACK, an item confirmed, a gacha play paid.
    void didTapBackButton(ItemsScene* inventory) override;
    void didSelectItemToUse(GameItem item, ItemsScene* inventory) override;
    void didGacha(GachaType gacha, int* gold, int* silver) override;
    virtual void saveHighScoreIfNeeded();
    virtual void clearAllLevelsProgress();
    virtual bool hasCompletedAllLevels();
    void didToggleNightMode(bool on) override;

    // [SECTION] Board (HelloWorldBoard.cpp)
    // Builds the board's clipping node and fills board, tiles and tilePositions.
    engine::ClippingNode* getBoard();
    // The neighbour of `index` on `side`, or -1 across an edge or for another side value.
    static int indexOfNeighborTile(int index, StoneDirections side);
    void dropTiles(const std::vector<int>& removed);
    std::vector<int> emptyTiles() const;
    void fillUpEmptySpace();
    // Swaps cells in place, as items do; the board settles once the new tiles have grown in.
    void replaceANodeWithNumber(int number, const std::vector<int>& indexes);
    void replaceNodesWithOperator(Op op, const std::vector<int>& indexes);
    void replaceNodesWithOperators(const std::map<int, Op>& operators);
    // The board has settled after an animation: the level and the game-over check run, and
    // touch comes back if the game goes on.
    void animationDidFinish();
    bool canStillPlay() const;
    void continueShowingHint();

    // [SECTION] Selection and turns (HelloWorldTurn.cpp)
    void addEvents();
    void removeEvents();
    void resumeTouch();
    // The chain's value read left to right; 9 means it can be taken.
    int currentTotal() const { return model.currentTotal(); }
    // The chain's cells in picking order, then the blocks that would go with it.
    std::vector<QuontaNode> getAnswersPlusStones() const { return model.answersPlusStones(); }
    void checkStoneToRemove(bool clearAll);
    void resetHighlightedStones();
    void setUserTotalLabelState(UserTotalLabelState state);
    void didTouchBeginOnBoard(engine::Vec2 point);
    void didTouchMoveOnBoard(engine::Vec2 point);
    void didTouchEndOnBoard(engine::Vec2 point);
    void countdown(float dt);
    void progressCountdown(float dt);
    void setScoreWithUserAnswers(const std::vector<QuontaNode>& cells);
    void setTurnsWithTurns(int turns);
    void removeComboLabel();

    // [SECTION] Rows, coins and level (HelloWorldRows.cpp)
    void setGoldWithCount(int gold);
    void setSilverWithCount(int silver);
    // The stored silver coins after adding (or taking, never below 0) `count`; flushed.
    int incrementSilversCount(int count);
    int decrementSilversCount(int count);
    void didTapGoldAndSilverCoin(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapHintButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapMenuScreenButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Opens the in-game menu over the screen (through the route table's menu factory).
    void showMenuScreen();
    // ITEMS (between turns, or under the game-over overlay): the inventory over the board.
    void didTapItemsButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Applies an item of `item.type` (the other fields are not read): the model changes at once,
    // the level hears of the use, the game is saved, and the tiles animate after; the board
    // settles as after a turn (game-over check, touch back). An item that changes nothing
    // settles at once.
    void useItem(GameItem item);
    void didTapLevelBar(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The stored key of one mission's progress on a level, with this mode's prefix.
    std::string missionKey(int levelNumber, MissionIdentifier mission);
    // True for a level of the campaign (1..13) whose every goal is completed.
    static bool isCampaignLevelComplete(const GameLevel& level);
    // The level's title: "FINAL LEVEL" for 13, else "Level N" (translated).
    static std::string levelTitle(int levelNumber);

    // [SECTION] State, for the desktop program's state dump and for tests
    // The game being played: board, selection, countdown, score, turns, coins, level.
    const PlayModel& getModel() const { return model; }
    const Board& getBoardCells() const { return model.board; }
    // Tiles by index (a removed tile stays listed until the drop or the refill replaces it).
    const std::map<int, engine::RefPtr<GameTile>>& getTiles() const { return tiles; }
    engine::Vec2 getTilePosition(int index) const;
    const std::vector<int>& getSelection() const { return model.selection; }
    int getScore() const { return model.score; }
    int getTurns() const { return model.turns; }
    int getGoldCount() const { return model.goldCount; }
    int getSilverCount() const { return model.silverCount; }
    const GameLevel* getGameLevel() const { return model.gameLevel.get(); }
    int getRemainingSeconds() const { return model.remainingSeconds; }
    float getRemainingTime() const { return model.remainingTime; }
    bool isBetweenTurns() const { return model.isBetweenTurns; }
    bool isPressingATile() const { return isPressingTile; }
    bool isShaking() const { return shaking; }
    bool isTouchEnabled() const;
    // Where the keyboard's focus is: a board index, kKeyFocusOnTotal, or -1 (none yet).
    static constexpr int kKeyFocusOnTotal = kBoardCellCount;
    int getKeyFocus() const { return keyFocus; }
    const engine::FocusRing* getKeyFocusRing() const { return keyFocusRing.get(); }
    // The nodes a player sees; borrowed, valid while the screen lives (the combo label and the
    // tap-me label may be null).
    engine::ClippingNode* getBoardNode() const { return boardNode; }
    engine::ui::Text* getRunningTotalLabel() const { return runningTotalLabel; }
    engine::Label* getTapMeLabel() const { return tapMeLabel; }
    // The plate behind a high-contrast total that makes 9 (null until first shown).
    engine::LayerColor* getRunningTotalPlate() const { return totalPlate; }
    engine::ui::Text* getComboLabel() const { return comboLabel; }
    engine::LayerColor* getComboBackground() const { return comboBackground; }
    engine::ui::LoadingBar* getProgressBar() const { return progressBar; }
    engine::ui::Text* getScoreLabel() const { return scoreValueLabel; }
    engine::ui::Text* getTurnsLabel() const { return turnsValueLabel; }
    engine::ui::Text* getGoldLabel() const { return goldLabel; }
    engine::ui::Text* getSilverLabel() const { return silverLabel; }
    engine::ui::Text* getScoreTitleLabel() const { return scoreTitleLabel; }
    engine::ui::Text* getTurnsTitleLabel() const { return turnsTitleLabel; }
    engine::ui::Text* getLevelLabel() const { return levelLabel; }
    engine::ui::Layout* getLevelBar() const;
    engine::Node* getCoinBox() const;
    // The size of one tile.
    engine::Size getTileSize() const { return tileSize; }

protected:
    // Set once setupGameLevel has read the mode's saved game: a board dealt then is stored with
    // the commit that starts the game (modes that keep no game, like the gold rush, never set it).
    bool storesItsGame = false;
    // The stored silver coins after adding `count` (never below 0), staged for the next flush.
    int stageSilversCount(int count);
    HelloWorld();
    // `layer` initialised and autoreleased, or null (and `layer` destroyed) when its init fails:
    // the body of every screen's create().
    template <class Screen>
    static Screen* initialised(Screen* layer) {
        if (!static_cast<HelloWorld*>(layer)->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // A new scene holding `layer`, or null when `layer` is null: the body of createScene().
    static engine::Scene* sceneHolding(HelloWorld* layer);
    ~HelloWorld() override;
    // The initialisation sequence; derived modes run their own steps around it.
    virtual bool init();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // [SECTION] Pieces the source files share
    engine::ui::Text* addUserTotalLabel();
    engine::ui::LoadingBar* addLoadingBar();
    static engine::ui::Text* addScoreLabel();
    static engine::ui::Text* addScoreTitleLabel();
    // A tile for `cell` (a plain one when its picture is missing, so the board has no hole).
    GameTile* makeTile(const QuontaNode& cell, const std::string& markerImage);
    // Shows `cell`, already at `index` in the model: the old tile shrinks away and the new one
    // grows in over it, so items swap cells the same way.
    void swapCell(int index, const QuontaNode& cell);
    // The points (or, for gold, the coin) that rise from a removed cell at `index`.
    void showRemovalPopup(int index, const QuontaNode& cell);
    // The failed chain's tile at `index` spins away and `block` grows in its place.
    void showPenaltyBlock(int index, const QuontaNode& block);
    // Forgets the press when `tile` is the pressed one, since the tile is leaving the board.
    void forgetPressOn(const GameTile* tile);
    // Shows on the tiles what `effect` (already applied to the model) changed, and settles the
    // board once the last tile has come to rest.
    void showItemEffect(const ItemEffect& effect);
    // Runs animationDidFinish once, `seconds` from now (a later call replaces an earlier one).
    void settleBoardAfter(float seconds);
    void beforeShowGameOver(float dt);
    // The last campaign level is done: level 14 is stored and the closing scene follows.
    void showGameEndScene(float dt);
    // A new game: the next level when this one is complete, then restartGame.
    void startNewGame();
    void keyReleased(engine::KeyCode key);
    // Keyboard play (game/HelloWorldKeys.cpp): arrows move the focus over the board (up from the
    // top row reaches the running total), Space or Enter taps what it marks, T taps the total,
    // Backspace taps the chain's last tile again. Each is the tap a finger makes there.
    void keyPressed(engine::KeyCode key);
    void moveKeyFocus(int columns, int rows);
    void showKeyFocus();
    void tapForKey(engine::Vec2 world);
    // Makes every tile again in the current look (high contrast or pictures), keeping the
    // selection; while tiles move it waits for the board to settle. It redraws under an overlay
    // or a pushed screen too, so the board is right when it shows again.
    void redrawTiles();
    bool redrawWhenSettled = false;
    // High contrast (game/HelloWorldContrast.cpp). The switch heard, from the options panel or the
    // menu, on top or hidden: the tiles, the running total and the status labels take the new
    // look at once.
    void applyHighContrast(bool on);
    // The score, turns and coin labels, the level bar's text and the combo banner over it in the
    // current look: black or white on what lies behind them in high contrast, their pictured
    // colours otherwise.
    void paintStatusLabels();
    // The running total's colours (and plate) for totalState in the current look, and the
    // "TAP ME" label beside it, clear of the plate.
    void paintRunningTotal();
    void placeTapMeLabel();
    UserTotalLabelState totalState = UserTotalNormal;
    engine::LayerColor* totalPlate = nullptr;  // a child of the running total, made on first need
    void relayOutLevelBar();
    std::string prefixed(const char* key);

    // [SECTION] The game: its state and rules (fields under the names the hooks use)
    PlayModel model;
    // [SECTION] The tiles that show the model's board, and the touch under way
    std::map<int, engine::RefPtr<GameTile>> tiles;
    std::map<int, engine::Vec2> tilePositions;
    bool isPressingTile = false;
    engine::RefPtr<GameTile> pressedTile;  // kept alive until the touch ends or the tile leaves
    engine::Rect pressedTileRect;
    bool shaking = false;
    engine::Size tileSize;

    // [SECTION] Input (held so they can be removed and registered again)
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener;
    int keyFocus = -1;  // a board index, kKeyFocusOnTotal, or -1 before the first arrow
    engine::RefPtr<engine::FocusRing> keyFocusRing;

    // [SECTION] What the player sees; children of the screen, borrowed while it lives
    MyVBox* verticalBox = nullptr;
    engine::ClippingNode* boardNode = nullptr;
    engine::ui::Widget* boardLayout = nullptr;
    engine::ui::Text* runningTotalLabel = nullptr;
    engine::Label* tapMeLabel = nullptr;
    engine::ui::LoadingBar* progressBar = nullptr;
    engine::ui::Text* comboLabel = nullptr;
    engine::LayerColor* comboBackground = nullptr;
    MyHBox* scoreRow = nullptr;
    MyHBox* bottomButtonsRow = nullptr;
    MyVBox* turnsAndScoreBox = nullptr;
    MyHBox* scoreLine = nullptr;
    MyHBox* turnsLine = nullptr;
    engine::ui::Text* scoreTitleLabel = nullptr;
    engine::ui::Text* turnsTitleLabel = nullptr;
    engine::ui::Text* scoreValueLabel = nullptr;
    engine::ui::Text* turnsValueLabel = nullptr;
    MyVBox* coinBox = nullptr;
    MyHBox* goldLine = nullptr;
    MyHBox* silverLine = nullptr;
    engine::ui::Text* goldLabel = nullptr;
    engine::ui::Text* silverLabel = nullptr;
    engine::Node* goldImage = nullptr;
    engine::Node* silverImage = nullptr;
    MyVBox* levelBar = nullptr;
    engine::ui::Text* levelLabel = nullptr;
    engine::Node* levelArrow = nullptr;
};
