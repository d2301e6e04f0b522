#pragma once
// The goals overlay: a modal layer over the play screen that lists the current level's goals on
// the standard dialog panel. Its header gives the level's completion ("Level 3 (40%)"); each goal
// below is struck through, line by line, when complete, or followed by its percentage when under
// way. CONTINUE PLAYING closes it; on a completed level NEXT LEVEL asks for a confirmation of the
// new game, whose answer goes to the delegate (the play screen). Above the panel a track shows how
// far the campaign has come, with a marker at the current level (panel and track move down
// together when a tall panel would push the track off the screen). The backdrop fades in with
// showWithAnimation; the overlay is dismissed by removing it from its parent (safe from inside
// its own button handlers: it lives until the frame ends). Texts are translated. Sizes in design
// points. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "campaign/GameLevel.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class ImageView;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class EndGameConfirmLayerCallback;
class MyVBox;

class MissionLayer : public LayerAppearAnimation {
public:
    // Builds the new-game confirmation NEXT LEVEL opens (the play screen's overlay, which lives
    // above this layer): autoreleased and transparent, telling `delegate` when confirmed, showing
    // `currentScore`; null when it cannot be built.
    using ConfirmationFactory =
        std::function<LayerAppearAnimation*(EndGameConfirmLayerCallback* delegate, int currentScore)>;

    static constexpr int kSubHeaderTag = 1000;
    static constexpr int kFirstGoalTag = 1001;  // goal i (from 0) is tagged 1001 + i
    static constexpr int kConfirmationZOrder = 1000;
    static constexpr float kPanelInset = 60.f;    // the panel is this much narrower than the screen
    static constexpr float kTextInset = 40.f;     // goal texts are this much narrower than the panel
    static constexpr float kHeaderFontSize = 14.f;
    static constexpr float kGoalFontSize = 12.f;
    static constexpr float kTrackFontSize = 10.f;
    static constexpr float kTrackAbovePanel = 20.f;
    static constexpr float kScreenMargin = 2.f;   // kept free above the track's title and below the panel
    static constexpr engine::Color4B kTrackTitleColor{133, 199, 221, 255};

    // A new, autoreleased, transparent overlay with no content until setGameLevel.
    static MissionLayer* create();
    // A button on `imageName` (a plain one when empty), nine-sliced, with `title` in white.
    static engine::ui::Button* createButton(const std::string& title, const std::string& imageName);

    // Builds the panel and the track for `level` (copied: the overlay does not follow later
    // changes). Call once.
    void setGameLevel(const GameLevel& level);
    // `delegate` is borrowed: it must outlive the overlay, or be cleared first.
    void setDelegate(EndGameConfirmLayerCallback* delegate) { delegate_ = delegate; }
    EndGameConfirmLayerCallback* getDelegate() const { return delegate_; }
    void setCurrentScore(int score) { currentScore_ = score; }
    int getCurrentScore() const { return currentScore_; }
    // What NEXT LEVEL opens; without one NEXT LEVEL does nothing but its sound.
    void setConfirmationFactory(ConfirmationFactory factory) { confirmationFactory_ = std::move(factory); }

    // [SECTION] Button handlers (they act on the end of a tap only, after the button sound)
    void didTapContinue(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didEndGame(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Opens the new-game confirmation on top of this overlay.
    void showAlertToRestart();

    // [SECTION] Pieces, borrowed while the overlay lives (children of it), null before setGameLevel
    MyVBox* getPanel() const { return panel_; }
    engine::ui::Text* getHeader() const { return header_; }
    // The goal texts in the level's order.
    const std::vector<engine::ui::Text*>& getGoalLabels() const { return goalLabels_; }
    // The white strike-through lines laid over goal `index`'s text (none when it is not complete).
    int strikeLinesOnGoal(size_t index) const;
    engine::ui::Button* getContinueButton() const { return continueButton_; }
    // Null unless the level is complete.
    engine::ui::Button* getNextLevelButton() const { return nextLevelShown_ ? nextLevelButton_.get() : nullptr; }
    engine::ui::ImageView* getTrack() const { return track_; }
    engine::ui::ImageView* getTrackCovered() const { return trackCovered_; }
    engine::ui::ImageView* getStartMarker() const { return startMarker_; }
    engine::ui::ImageView* getCurrentMarker() const { return currentMarker_; }
    engine::ui::ImageView* getEndMarker() const { return endMarker_; }
    engine::ui::Text* getTrackTitle() const { return trackTitle_; }

    // Where the current marker's centre sits along the track, as a share of its length: 0 for
    // level 1 (on the start marker), level / 13 for the others, 1 on the last level and after.
    static float trackShareForLevel(int levelNumber);

protected:
    MissionLayer();
    ~MissionLayer() override;

private:
    bool init();
    engine::ui::Text* addGoalText(const std::string& text, int tag);
    static void strikeThrough(engine::ui::Text* label);
    void addTrack();
    void keepTrackOnScreen();

    GameLevel level_{0};
    int currentScore_ = 0;
    EndGameConfirmLayerCallback* delegate_ = nullptr;  // borrowed, see setDelegate
    ConfirmationFactory confirmationFactory_;
    bool nextLevelShown_ = false;
    MyVBox* panel_ = nullptr;                          // owned as a child once built
    engine::ui::Text* header_ = nullptr;               // owned by the panel
    std::vector<engine::ui::Text*> goalLabels_;        // owned by the panel
    engine::ui::Button* continueButton_ = nullptr;     // owned by the panel
    engine::RefPtr<engine::ui::Button> nextLevelButton_;  // kept until the panel takes it, if ever
    engine::ui::ImageView* track_ = nullptr;           // the track pieces: owned as children
    engine::ui::ImageView* trackCovered_ = nullptr;
    engine::ui::ImageView* startMarker_ = nullptr;
    engine::ui::ImageView* currentMarker_ = nullptr;
    engine::ui::ImageView* endMarker_ = nullptr;
    engine::ui::Text* trackTitle_ = nullptr;
};
