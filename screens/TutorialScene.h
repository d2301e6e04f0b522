#pragma once
// The tutorial: five pages the player swipes through (three animations drawn from sprite sheets,
// one frame a second, and two still pictures), each with its caption, a row of page dots and a
// QUIT TUTORIAL button. Only the current page's animation runs; turning away stops it on the
// frame it shows, turning back starts it again from its first frame. QUIT leads, at once, to
// the page named when the tutorial was made: the campaign or the endless game, else the title
// screen. The tutorial stores nothing. Sizes in design points. Main thread only.
//
// Only the first page is built with the scene, since its pictures are all a first frame shows
// and decoding the sheets is most of a first launch. Each later page is built, in order, on a
// frame of its own after the first one (one sheet per frame), and at once whenever it would be
// seen sooner (dragged into view, turned to): a page never shows unbuilt.

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrame.h"
#include "screens/TutorialPage.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class PageView;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace ui
}  // namespace engine

// The animation of one page: the sprite that shows it (null on a still page; a child of the
// page, borrowed while the tutorial lives) and its frames in order, each retained.
struct SpriteAndAnimation {
    engine::Sprite* sprite = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;

    SpriteAndAnimation() = default;
    SpriteAndAnimation(engine::Sprite* sprite, std::vector<engine::RefPtr<engine::SpriteFrame>> frames)
        : sprite(sprite), frames(std::move(frames)) {}
    SpriteAndAnimation(SpriteAndAnimation&&) = default;
    SpriteAndAnimation& operator=(SpriteAndAnimation&&) = default;
    SpriteAndAnimation(const SpriteAndAnimation&) = delete;
    SpriteAndAnimation& operator=(const SpriteAndAnimation&) = delete;
};

class TutorialScene : public engine::LayerColor {
public:
    static constexpr engine::Color4B kLayerColor{255, 255, 255, 255};
    static constexpr engine::Color3B kTextColor{135, 179, 233};
    static constexpr int kCaptionFontSize = 15;
    static constexpr float kCaptionInset = 20.f;        // each side of the caption
    static constexpr float kCaptionExtraHeight = 80.f;  // below the caption's lines
    static constexpr float kPictureGap = 20.f;          // between an animation and its caption
    static constexpr float kScrollThreshold = 0.3f;     // points a swipe must travel to turn a page
    static constexpr float kSecondsPerFrame = 1.f;
    static constexpr int kBatchCapacity = 29;
    static constexpr float kQuitFontSize = 12.f;
    static constexpr float kQuitPadding = 20.f;         // around the QUIT title, in all
    static constexpr float kQuitBottom = 10.f;          // under the QUIT button
    static constexpr int kQuitZOrder = 2;
    static constexpr float kDotGap = 5.f;
    static constexpr float kDotsAboveQuit = 20.f;
    static constexpr int kDotTag = 1000;                // + page index
    static constexpr const char* kDotImage = "res/page-indicator.png";
    static constexpr const char* kCurrentDotImage = "res/page-indicator-current.png";
    static constexpr const char* kQuitImage = "res/button-blue.png";

    // A new scene holding a new tutorial whose QUIT leads to `nextPage` ("CAMPAIGN_PAGE_KEY",
    // "ENDLESS_PAGE_KEY", or anything else for the title screen).
    static engine::Scene* createSceneWithNextPage(const std::string& nextPage);
    // The same, leading to the title screen: at first launch and from the title screen.
    static engine::Scene* createScene();
    // The tutorial inside `scene` (one made by the functions above), or null.
    static TutorialScene* fromScene(engine::Scene* scene);

    // [SECTION] Handlers
    // The page view turned (and once when the entry transition has finished): the current page's
    // animation runs from its first frame and its dot lights; every other page stops and dims.
    void didTurnPageView(engine::ui::Widget* sender, int event);
    // QUIT TUTORIAL, on the end of a tap: the next page, with no transition and no sound. Later
    // taps do nothing once the next scene is on its way.
    void didTapDoneButtonCallback(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    void onEnterTransitionDidFinish() override;
    // Builds the pages in view at once, and from the second call on the next page still unbuilt.
    void update(float dt) override;

    // [SECTION] State, for tests and the state dump (borrowed while the tutorial lives)
    int getPageCount() const { return pageCount; }
    const std::string& getNextPage() const { return nextPage; }
    engine::ui::PageView* getPageView() const { return pageView; }
    engine::ui::Layout* getPageIndicator() const { return pageIndicator; }
    engine::ui::Button* getQuitButton() const { return quitButton; }
    // One entry per page built so far.
    const std::map<int, SpriteAndAnimation>& getAnimations() const { return animations; }
    // True once page `index` holds its picture (or, when that cannot be read, its caption alone).
    bool isPageBuilt(int index) const;
    bool areAllPagesBuilt() const;
    // The dot of page `index`, or null.
    engine::ui::ImageView* getDot(int index) const;
    // True when the dot of page `index` shows the current-page picture.
    bool isDotLit(int index) const;

protected:
    explicit TutorialScene(std::string nextPage);
    ~TutorialScene() override;

private:
    bool init();
    // An empty page, the size of the view; buildPage fills it.
    static engine::ui::Layout* makeEmptyPage();
    // Puts page `index`'s picture and caption on its page, once.
    void buildPage(int index);
    // True when some of page `index` lies inside the page view now.
    bool isPageInView(int index) const;
    // The page's animation in a wrapper sized to its sprite; null when its sheet cannot be read.
    engine::ui::Widget* makeAnimation(int index, const TutorialPage& page);
    engine::ui::Widget* makePicture(int index, const TutorialPage& page);
    void addQuitButton(engine::Vec2 origin, engine::Size visible);
    void addPageIndicator(engine::Vec2 origin, engine::Size visible);

    int pageCount = 0;
    std::vector<TutorialPage> pages;
    std::vector<bool> built;  // per page
    engine::Size visibleSize;  // the visible size the pages are laid out for
    int updates = 0;          // update() calls so far
    engine::ui::PageView* pageView = nullptr;      // owned as a child
    engine::ui::Layout* pageIndicator = nullptr;   // owned as a child
    engine::ui::Button* quitButton = nullptr;      // owned as a child
    std::map<int, SpriteAndAnimation> animations;
    std::string nextPage;
    bool leaving = false;  // QUIT has asked for the next scene
};
