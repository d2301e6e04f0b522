#pragma once
// The gacha: two pages, the normal machine (2 silver coins a play) and the rare one (10 gold
// coins), switched only by the buttons at the bottom (swiping does nothing). Each page has a title
// bar with the price and the balance, an info button and a blinking hint. The inventory pushes
// this scene and is its delegate; one won item ends the visit.
//
// A play: the lever pulled all the way and let go; without the coins the scene says how many
// are missing and nothing happens. Otherwise the bars slide away, the machine shakes and drops
// its ball, a white flash covers the screen and the won item is shown with its OK. Nothing is
// stored until OK: the delegate then stores the item, the charge and (for a rare play) the mark
// that the free first rare play is used, in one commit; a visit left before OK (MY ITEMS, GOLD
// RUSH, the host opening another screen, the process killed) has made no play at all. The very
// first rare play gives "Replace all blocks with numbers and operators".
//
// Leaving: MY ITEMS (or the back key) pops back to the inventory; GOLD RUSH (behind GET COINS) goes to the title
// screen, taking the game scene under this one away with it. Sizes in design points, times in
// seconds, texts translated. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "items/GachaSpriteCallback.h"
#include "items/GachaType.h"
#include "items/GameItem.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class Layout;
class PageView;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace ui
}  // namespace engine

class AlertLayer;
class GachaSceneCallback;
class GachaSprite;
class LeftImageButton;
class MyPageView;

class GachaScene : public engine::LayerColor, public GachaSpriteCallback {
public:
    static constexpr engine::Color4B kBackgroundColor{44, 62, 80, 255};
    static constexpr engine::Color4B kNormalBarColor{135, 179, 233, 255};
    static constexpr engine::Color4B kRareBarColor{253, 204, 86, 255};
    static constexpr int kNormalInfoTag = 2001;
    static constexpr int kRareInfoTag = 2002;
    static constexpr int kFlashZOrder = 1010;
    static constexpr int kRevealZOrder = 1009;
    static constexpr int kRevealMessageTag = 1000;
    static constexpr int kRevealTitleTag = 1001;
    static constexpr int kRevealOkTag = 1002;
    static constexpr float kFlashWaitSeconds = 2.3f;
    static constexpr float kGoldRushFlipSeconds = 1.f;

    // [SECTION] Creation
    // A new scene holding a new gacha with the balances and the delegate (borrowed: it must
    // outlive the scene or be cleared first); null when it cannot be built.
    static engine::Scene* createScene(int gold, int silver, GachaSceneCallback* delegate);
    static GachaScene* create(int gold, int silver, GachaSceneCallback* delegate);
    // The gacha inside `scene` (one made by createScene), or null.
    static GachaScene* fromScene(engine::Scene* scene);

    // [SECTION] The play (GachaSpriteCallback)
    void didPullMax(GachaSprite* machine) override;
    void didPopOutBall(GachaSprite* machine) override;
    GameItem itemToPop(GachaSprite* machine) override;

    // [SECTION] Button handlers (they act on the end of a tap only)
    void didTapInfoButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapOkButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapMyItemsButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapRareGachaButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapNormalGachaButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapMoreCoinsButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapGoldRush(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void didTapCancelGoldRUsh(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] Staging
    void showNotEnoughCoins(GachaType type);
    void hideTitleAndNavigation();
    void showWhiteFlash();
    void showItemCallback();
    void showItem(GachaType type);

    // [SECTION] State, for tests and the state dump (pieces are children: valid while the
    // scene lives; the buttons exist once the entry transition has finished)
    int getGoldCount() const { return goldCount; }
    int getSilverCount() const { return silverCount; }
    GachaSceneCallback* getDelegate() const { return delegate; }
    void setDelegate(GachaSceneCallback* value) { delegate = value; }
    MyPageView* getPageView() const { return pageView; }
    GachaSprite* getNormalGachaSprite() const { return normalGachaSprite; }
    GachaSprite* getRareGachaSprite() const { return rareGachaSprite; }
    const std::vector<engine::Node*>& getTitleNodes() const { return titleNodes; }
    const std::vector<engine::Node*>& getNavigationNodes() const { return navigationNodes; }
    AlertLayer* getCoinsAlert() const { return coinsAlert; }
    GachaType getPlayedGachaType() const { return playedGachaType; }
    const GameItem& getWonItem() const { return wonItem; }
    // The white flash and the won item's panel with its OK, once shown.
    engine::Node* getFlashLayer() const { return flashLayer; }
    engine::Node* getRevealLayer() const { return revealLayer; }
    engine::ui::Button* getRevealOkButton() const { return revealOkButton; }
    // True while this visit's play is drawn and not yet reported.
    bool isPlaying() const { return isPlaying_; }

protected:
    GachaScene();
    ~GachaScene() override;
    bool init(int gold, int silver);
    void onEnterTransitionDidFinish() override;

private:
    engine::ui::Layout* gachaPage(GachaType type, GachaSprite** machine);
    void addTitleBar(engine::ui::Layout* page, engine::ui::PageView* view, engine::Vec2 origin, engine::Size size,
                     const std::string& title, const std::string& subtitle, engine::Color4B barColor, int infoTag,
                     int hintTag);
    void addNavigationButtons();
    LeftImageButton* navigationButton(const std::string& title, const std::string& image, int alignment);
    void showInfoAlert(const std::string& title, const std::string& message, engine::Color3B panelColor);
    // Pops back to the inventory, once: nothing of this visit is stored.
    void leaveToItems();

    // [SECTION] State
    int goldCount = 0;
    int silverCount = 0;
    GachaSceneCallback* delegate = nullptr;     // borrowed, see createScene
    MyPageView* pageView = nullptr;             // owned as a child
    GachaSprite* normalGachaSprite = nullptr;   // owned by their pages
    GachaSprite* rareGachaSprite = nullptr;
    engine::ui::Layout* normalPage = nullptr;   // owned by the page view
    engine::ui::Layout* rarePage = nullptr;
    std::vector<engine::Node*> titleNodes;      // children of the pages
    std::vector<engine::Node*> navigationNodes;
    LeftImageButton* myItemsButton = nullptr;   // children of the pages
    LeftImageButton* rareGachaButton = nullptr;
    LeftImageButton* normalGachaButton = nullptr;
    LeftImageButton* getCoinsButton = nullptr;
    AlertLayer* coinsAlert = nullptr;           // a child while shown
    engine::Node* flashLayer = nullptr;         // children once shown
    engine::Node* revealLayer = nullptr;
    engine::ui::Button* revealOkButton = nullptr;
    GachaType playedGachaType = GachaTypeNormal;
    GameItem wonItem;
    bool isPlaying_ = false;
    bool hasReported_ = false;                  // OK acted once: a second tap does nothing
    bool hasLeft_ = false;                      // MY ITEMS or GOLD RUSH took the player away
};
