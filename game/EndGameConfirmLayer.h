#pragma once
// The overlay that confirms a new game, in two forms. Without a picture it asks "Are you sure you
// want to start a new game?" with YES (tell the delegate) and LATER (close the overlay). With the
// picture of a completed level it offers NEXT LEVEL (tell the delegate) and SHARE TO FRIENDS (the
// picture and a line through the host's share sheet), and there is no way to stay; a
// celebratory overlay turns golden rays behind its panel. Modal; the backdrop fades in with
// showWithAnimation. It is dismissed by removing it from its parent (safe from inside the
// delegate's call: it lives until the frame ends). Texts are translated. Main thread only.

#include <cstdint>
#include <string>

#include "campaign/GameLevel.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class EndGameConfirmLayerCallback;
class MyVBox;

class EndGameConfirmLayer : public LayerAppearAnimation {
public:
    static constexpr int kTextTag = 1000;
    static constexpr float kTextFontSize = 14.f;
    static constexpr int kContentZOrder = 2;
    static constexpr int kRaysZOrder = 1;
    static constexpr float kRaysScale = 2.f;
    static constexpr float kRaysDegreesPerSecond = 10.f;  // clockwise
    // The share text before the store page's address.
    static constexpr const char* kShareText = "I finished a level! #quonta #android #ios ";

    // A new, autoreleased, transparent overlay: a confirmation when `imageName` is empty,
    // otherwise the level-completed form that shares that picture (a name under "res/").
    static EndGameConfirmLayer* create(const std::string& imageName);

    // Shows `text`, re-fits the panel, and adds the rays the first time on a celebratory overlay.
    void setText(const std::string& text);
    // Shows the question with `score` and the stored high score.
    void setCurrentScore(int score);
    // Shows the level's remaining goals (read during the call), if any, and the question.
    void setGameLevel(const GameLevel& level);

    // Level completed: rays behind the panel from the next setText on.
    void setCelebratory(bool celebratory) { celebratory_ = celebratory; }
    bool isCelebratory() const { return celebratory_; }
    int getCurrentScore() const { return currentScore_; }
    const std::string& getImageName() const { return imageName_; }

    // `delegate` is borrowed: it must outlive the overlay, or be cleared first.
    void setDelegate(EndGameConfirmLayerCallback* delegate) { delegate_ = delegate; }
    EndGameConfirmLayerCallback* getDelegate() const { return delegate_; }

    // Tells the delegate that the player confirmed (what YES and NEXT LEVEL do).
    void restartGame();

    // [SECTION] Button handlers (they act on the end of a tap only, after the button sound)
    void didTapEndGame(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapContinue(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapShareButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] Pieces, borrowed while the overlay lives (children of it)
    MyVBox* getContentBox() const { return contentBox_; }
    engine::ui::Text* getText() const { return text_; }
    engine::ui::Button* getConfirmButton() const { return confirmButton_; }
    // LATER on a confirmation, SHARE TO FRIENDS on a level-completed overlay.
    engine::ui::Button* getSecondButton() const { return secondButton_; }
    // Null until a celebratory setText.
    engine::ui::ImageView* getRays() const { return rays_; }

protected:
    explicit EndGameConfirmLayer(const std::string& imageName);
    ~EndGameConfirmLayer() override;

private:
    bool init();
    static std::string questionWithScore(int score);

    int currentScore_ = 0;
    std::string imageName_;
    bool celebratory_ = false;
    EndGameConfirmLayerCallback* delegate_ = nullptr;  // borrowed, see setDelegate
    MyVBox* contentBox_ = nullptr;                     // owned as a child
    engine::ui::Text* text_ = nullptr;                 // owned by the content box
    engine::ui::Button* confirmButton_ = nullptr;      // owned by the content box
    engine::ui::Button* secondButton_ = nullptr;       // owned by the content box
    engine::ui::ImageView* rays_ = nullptr;            // owned as a child once made
};
