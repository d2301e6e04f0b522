#pragma once
// The pause menu of the play screens: a dimmed, modal overlay with a panel of ten stacked
// buttons, top to bottom: TITLE SCREEN, the night-mode, high-contrast, sound and music switches,
// TUTORIAL, ABOUT COINS, SHARE TO FRIENDS, CONTINUE PLAYING and START NEW GAME. The four switches
// are stored (and flushed) at once, take effect at once and show their state in their titles; a
// switch turned elsewhere while the menu shows (the options panel over it) retitles it too.
// TUTORIAL and TITLE SCREEN turn the screen over (a horizontal flip of 1 s); the tutorial
// returns to the play screen that opened the menu. START NEW GAME asks first, with the level's
// remaining goals in the campaign and with the score elsewhere. CONTINUE PLAYING closes the menu.
// Every handler acts on the end of a tap. Texts are translated. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/GameLevel.h"
#include "engine/base/RefPtr.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class Button;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class EndGameConfirmLayer;
class EndGameConfirmLayerCallback;
class MenuLayerDelegate;
class MyVBox;
struct MenuOpening;

class MenuLayer : public LayerAppearAnimation {
public:
    static constexpr engine::Color4B kBackdropColor{0, 0, 0, 255};
    static constexpr engine::Color3B kPanelColor{133, 199, 221};
    static constexpr int kConfirmZOrder = 1000;
    static constexpr float kFlipSeconds = 1.f;
    static constexpr const char* kBackgroundMusic = "res/backgroundmusic.wav";
    static constexpr const char* kShareText = "I'm addicted to Quonta. Have you tried it? ";
    static constexpr const char* kSharePicture = "android-share.jpg";

    // A new autoreleased, transparent menu with the defaults: the campaign's page key, score 0,
    // level 0, no delegates. The play screen sets the fields, adds it and starts its fade.
    static MenuLayer* create();
    // The same, with what the play screen hands over (the level is copied; the delegates are
    // borrowed and must outlive the menu).
    static MenuLayer* create(const MenuOpening& opening);

    // A button with `imageName` as its normal picture (none when empty), `title` in white, and no
    // nine-slice, so it keeps its picture's size.
    static engine::ui::Button* createButton(const std::string& title, const std::string& imageName);
    // "SOUND EFFECT: ON" / "...: OFF", "MUSIC: ...", "NIGHT MODE: ...", translated, by the store.
    static std::string soundEffectSring();
    static std::string backgroundMusicSring();
    static std::string nightModeString();
    static std::string highContrastString();

    // Opens the confirmation of a new game on the menu.
    void showAlertToRestart();

    // [SECTION] Button handlers
    void didTapContinue(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapEndGame(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapTutorial(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapTitleScreen(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapShare(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapEarnCoins(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapSoundEffect(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapBackgroundMusic(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapNightMode(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapHighContrast(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] What the play screen sets (see create)
    MenuLayerDelegate* delegate = nullptr;                   // borrowed: told of night mode
    std::string pageKey = "CAMPAIGN_PAGE_KEY";               // where the tutorial returns
    int score = 0;
    EndGameConfirmLayerCallback* confirmDelegate = nullptr;  // borrowed: the confirmation's answer
    GameLevel gameLevel{0};                                  // number 0 outside the campaign

    // [SECTION] Pieces, borrowed while the menu lives
    MyVBox* getPanel() const { return panel_; }
    // The buttons in the panel's order, top first.
    std::vector<engine::ui::Button*> getButtons() const;
    // The confirmation the menu opened last (null until then; it may have closed since).
    EndGameConfirmLayer* getConfirmation() const { return confirmation_.get(); }

protected:
    MenuLayer();
    ~MenuLayer() override;
    // The menu listens to the stored switches while it is on stage.
    void onEnter() override;
    void onExit() override;

private:
    bool init();
    // Turns the screen over to `next` (null: stays, with a log line naming `what`). Once asked,
    // the menu's scene changes stop there, so a second tap never stacks a second flip.
    void flipTo(engine::Scene* next, const char* what);
    // Every switch's title as the store reads now.
    void retitleSwitches();

    MyVBox* panel_ = nullptr;                        // owned as a child
    // The switch buttons, children of the panel (borrowed while the menu lives).
    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* musicButton_ = nullptr;
    engine::ui::Button* nightButton_ = nullptr;
    engine::ui::Button* contrastButton_ = nullptr;
    // Kept so a second START NEW GAME can tell whether the first question is still open.
    engine::RefPtr<EndGameConfirmLayer> confirmation_;
    bool leaving_ = false;
};
