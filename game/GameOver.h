#pragma once
// The game-over overlay: a dark backdrop (fading in with showWithAnimation) over the finished
// board and, in its middle, the standard dialog panel with "GAME OVER", the score and turns, the
// level's remaining goals (or the best score once every goal is done), and two buttons: USE ITEM
// and START NEW GAME, which tell the delegate on the end of a tap. It is modal; while a finger
// rests anywhere else on it the panel turns transparent, so the player can look at the board.
// It is dismissed by removing it from its parent (safe from inside the delegate's calls: it lives
// until the frame ends). Texts are translated; sizes in design points. Main thread only.

#include <cstdint>
#include <string>

#include "campaign/GameLevel.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class Button;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class GameOverCallback;
class MyVBox;

class GameOver : public LayerAppearAnimation {
public:
    static constexpr int kTextTag = 1000;
    static constexpr float kTitleFontSize = 17.f;
    static constexpr float kTextFontSize = 14.f;

    // A new, autoreleased, transparent overlay with an empty text (see setScoreAndLevel).
    static GameOver* create();

    // Shows `score`, `turns` and what is left of `level` (read during the call), and re-fits the
    // panel around the new text.
    void setScoreAndLevel(int score, int turns, const GameLevel& level);
    // The text setScoreAndLevel shows, with the stored high score.
    static std::string textForScoreAndLevel(int score, int turns, const GameLevel& level);

    // `delegate` is borrowed: it must outlive the overlay, or be cleared first.
    void setDelegate(GameOverCallback* delegate) { delegate_ = delegate; }
    GameOverCallback* getDelegate() const { return delegate_; }

    // [SECTION] Button handlers (they act on the end of a tap only)
    void didTapPlayAgain(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapUseItem(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] Pieces, borrowed while the overlay lives (children of it)
    MyVBox* getContentBox() const { return contentBox_; }
    engine::ui::Text* getText() const { return text_; }
    engine::ui::Button* getUseItemButton() const { return useItemButton_; }
    engine::ui::Button* getNewGameButton() const { return newGameButton_; }

    // [SECTION] Texts of a level's goals, shared with the new-game confirmation
    // True when every mission of `level` is completed (a level without missions is).
    static bool isLevelComplete(const GameLevel& level);
    // For each mission of `level` not yet completed, in order: its text, " (N%)" when it has
    // progress (N the whole part of progress / target x 100), and "\n".
    static std::string remainingGoalLines(const GameLevel& level);

protected:
    GameOver();
    ~GameOver() override;

private:
    bool init();
    void setContentVisible(bool visible);

    GameOverCallback* delegate_ = nullptr;        // borrowed, see setDelegate
    MyVBox* contentBox_ = nullptr;                // owned as a child
    engine::ui::Text* text_ = nullptr;            // owned by the content box
    engine::ui::Button* useItemButton_ = nullptr;  // owned by the content box
    engine::ui::Button* newGameButton_ = nullptr;  // owned by the content box
};
