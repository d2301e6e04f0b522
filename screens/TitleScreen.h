#pragma once
// The title screen, the mode chooser: a dark blue layer with the logo at the top (four coloured
// tiles that flip over to spell MATH, then TILE, every 9 s; see TitleScreenLogo), four stacked
// buttons (CAMPAIGN MODE, ENDLESS MODE, GOLD RUSH, TUTORIAL) and the app's version at the bottom.
// Each button slides the chosen mode in from the right (0.3 s). CAMPAIGN MODE first offers to
// start again from level 1 when every level is done; GOLD RUSH tells how long it still cools down
// when it is not ready. Entering the screen stores it as the page the next launch opens and
// starts the background music. Sizes in design points, times in seconds. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/scene/LayerColor.h"
#include "screens/TitleScreenLogo.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace ui
}  // namespace engine
class AlertLayer;

class TitleScreen : public engine::LayerColor {
public:
    static constexpr engine::Color4B kColor{44, 62, 80, 255};
    static constexpr float kTransitionSeconds = 0.3f;
    static constexpr float kVersionFontSize = 8.f;
    static constexpr float kVersionY = 20.f;       // above the visible bottom
    static constexpr float kAboveVersion = 15.f;   // between the version and the lowest button
    static constexpr float kButtonSpacing = 10.f;
    static constexpr float kTileGap = 2.f;
    static constexpr int kButtonZOrder = 1;
    static constexpr int kPlainTileZOrder = 3, kLetterTileZOrder = 2;

    // Whole seconds until the gold rush can be played again, or -1 when it can be now.
    using CooldownSource = std::function<int()>;

    // A new scene holding a new title screen (null when it cannot be built).
    static engine::Scene* createScene();
    // A new autoreleased title screen.
    static TitleScreen* create();
    // The title screen inside `scene` (one made by createScene), or null.
    static TitleScreen* fromScene(engine::Scene* scene);

    // Where GOLD RUSH reads its cooldown (by default the gold rush's stored closing time).
    void setGoldRushCooldownSource(CooldownSource source) { cooldown_ = std::move(source); }

    // [SECTION] Button handlers (each acts on the end of a tap only)
    void didTapChallengeMode(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didEndlessMode(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didGoldRushMode(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTutorialMode(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapYesToRestartCampaign(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapNoToRestartCampaign(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] Pieces, borrowed while the screen lives (children of it)
    engine::ui::Button* getCampaignButton() const { return campaignButton_; }
    engine::ui::Button* getEndlessButton() const { return endlessButton_; }
    engine::ui::Button* getGoldRushButton() const { return goldRushButton_; }
    engine::ui::Button* getTutorialButton() const { return tutorialButton_; }
    engine::ui::Text* getVersionLabel() const { return versionLabel_; }
    // Tile `column` (0..3, left to right) of a logo set; null when its picture is missing.
    engine::ui::ImageView* getLogoTile(TitleLogoSet set, int column) const { return logo_[set][column]; }
    // The "ALL LEVELS COMPLETED" alert while it is shown, else null.
    AlertLayer* getRestartAlert() const { return restartAlert_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Moves the logo on by `dt`.
    void update(float dt) override;

protected:
    TitleScreen();
    ~TitleScreen() override;

private:
    bool init();
    engine::ui::Button* addButton(const char* image, const char* title,
                                  void (TitleScreen::*handler)(engine::ui::Widget*, engine::ui::TouchEventType));
    void addLogo();
    void showLogoAt(double seconds);
    // Slides `scene` in; only the first change asked for is made.
    void goTo(engine::Scene* scene);

    engine::ui::Button* campaignButton_ = nullptr;  // owned as children
    engine::ui::Button* endlessButton_ = nullptr;
    engine::ui::Button* goldRushButton_ = nullptr;
    engine::ui::Button* tutorialButton_ = nullptr;
    engine::ui::Text* versionLabel_ = nullptr;
    std::array<std::array<engine::ui::ImageView*, 4>, TitleScreenLogo::kSets> logo_{};
    AlertLayer* restartAlert_ = nullptr;  // a child while shown; cleared when removed
    CooldownSource cooldown_;
    double logoSeconds_ = 0.0;
    bool leaving_ = false;
};
