#pragma once
// Builders of the rows around the play screen's board: the turns-and-score box and the coin box
// (spread with the running total across the score row), the MENU / HINT / ITEMS row under the
// board, the how-to-earn-coins alert and the day and night background. They take what they show
// and the handlers to call, and return autoreleased nodes for the screen to place; the screen
// keeps the pieces it updates later (labels, lines, icons) as borrowed pointers, valid while the
// returned box lives. Texts are translated; sizes in design points. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Node;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class AlertLayer;
class AlertLayerDelegate;
class LeftImageButton;
class MyHBox;
class MyVBox;

class StatusRows {
public:
    static constexpr engine::Color4B kScoreColor{74, 177, 255, 255};
    static constexpr int kValueFontSize = 20;  // a value label on its own
    static constexpr int kTitleFontSize = 10;  // titles, and values inside the boxes
    static constexpr int kLineSpacing = 2;     // points after each piece of a line
    static constexpr float kBoxSpacing = 4.f;  // points above each line of a box
    static constexpr engine::Color3B kSideButtonTitleColor{108, 196, 255};
    static constexpr float kSideButtonFontSize = 13.f;
    static constexpr float kSideRowInset = 10.f;  // the side buttons' row is this much narrower than the board
    static constexpr int kTurnsPerSilverCoin = 10;
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 0.1f;  // each way
    static constexpr int kPulseActionTag = 0x434f494e;
    static constexpr engine::Color4B kDayColor{255, 255, 255, 255};
    static constexpr engine::Color4B kNightColor{44, 62, 80, 255};
    // The level bar across the top: white text on light blue, flashing yellow when a goal moves.
    static constexpr engine::Color3B kLevelBarColor{133, 199, 221};
    static constexpr engine::Color3B kLevelBarFlashColor{253, 204, 86};
    static constexpr engine::Color4B kLevelTextColor{255, 255, 255, 255};

    // [SECTION] Labels
    // A value label: "0" in the regular font, size 20, score blue, centred.
    static engine::ui::Text* addScoreLabel();
    // A title label: the translated "SCORE" in the regular font, size 10, score blue.
    static engine::ui::Text* addScoreTitleLabel();

    // [SECTION] Turns and score
    struct TurnsAndScoreBox {
        MyVBox* box = nullptr;        // left aligned: the score line above the turns line
        MyHBox* scoreLine = nullptr;  // "SCORE" then the score
        MyHBox* turnsLine = nullptr;  // "TURNS" then the turns
        engine::ui::Text* scoreTitle = nullptr;  // "SCORE"
        engine::ui::Text* turnsTitle = nullptr;  // "TURNS"
        engine::ui::Text* scoreValue = nullptr;
        engine::ui::Text* turnsValue = nullptr;
    };
    static TurnsAndScoreBox makeTurnsAndScoreBox(int score, int turns);

    // [SECTION] Coins
    struct CoinBox {
        MyVBox* box = nullptr;         // right aligned: the gold line above the silver line
        MyHBox* goldLine = nullptr;    // the count, then the coin
        MyHBox* silverLine = nullptr;
        engine::ui::Text* goldLabel = nullptr;
        engine::ui::Text* silverLabel = nullptr;
        engine::Node* goldImage = nullptr;    // null when its picture is missing
        engine::Node* silverImage = nullptr;
    };
    // With `onTap`, the box answers touches itself; leave it empty when the screen's own listener
    // routes taps on the box, so a tap is never handled twice.
    static CoinBox makeCoinBox(int gold, int silver, engine::ui::Widget::TouchCallback onTap = {});
    // Shows `count` on a coin line: re-fits the line and the box and pulses the label and the
    // image (to 1.3 and back, 0.1 s each way). False, and nothing changes, when it shows it already.
    static bool showCount(engine::ui::Text* label, engine::Node* image, MyHBox* line, MyVBox* box, int count);

    // [SECTION] Rows
    // A row `width` wide holding, each when not null and in this order, the turns-and-score box,
    // the running total and the coin box, spread across the row.
    static MyHBox* makeScoreRow(float width, engine::ui::Widget* turnsAndScore, engine::ui::Widget* runningTotal,
                                engine::ui::Widget* coinBox);
    struct BottomButtons {
        MyHBox* row = nullptr;
        LeftImageButton* menu = nullptr;
        LeftImageButton* hint = nullptr;
        LeftImageButton* items = nullptr;
    };
    // MENU, HINT and ITEMS with their side icons, spread over a row 10 points narrower than
    // `boardWidth`. Each handler gets every touch event of its button (act on the end of a tap).
    static BottomButtons makeBottomButtonsRow(float boardWidth, engine::ui::Widget::TouchCallback onMenu,
                                              engine::ui::Widget::TouchCallback onHint,
                                              engine::ui::Widget::TouchCallback onItems);

    // [SECTION] How to earn coins
    // The translated rule: one silver coin every 10 turns, gold from yellow tiles and levels.
    static std::string howToEarnCoinsText();
    // Shows the alert on `parent` (not null) with its appear animation and returns it. OK tells
    // `delegate` (borrowed; it removes the alert), or, with none, closes the alert.
    static AlertLayer* showHowToEarnCoinsAlert(engine::Node* parent, AlertLayerDelegate* delegate);

    // [SECTION] Night mode
    // The play screen's background: dark blue at night, white by day (opaque).
    static engine::Color4B backgroundColor(bool nightMode);
    // Paints `layer` with that background at once.
    static void paintBackground(engine::LayerColor* layer, bool nightMode);
};
