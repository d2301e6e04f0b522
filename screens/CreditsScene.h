#pragma once
// The credits: one rich text of headings, names and links on a dark blue page that scrolls up
// and down. A tap on empty space, or on the close button, cross-fades (0.3 s) to the title
// screen; a tap on a linked name hands its address to the host and stays; a drag of any length
// only scrolls. Reached from the host's options panel. The texts are not translated. Sizes in
// design points. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/LayerColor.h"
#include "screens/CreditsContent.h"
#include "screens/MyScrollView.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class RichElement;
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace ui
}  // namespace engine

class MyRichText;

class CreditsScene : public engine::LayerColor, public MyScrollViewDelegate {
public:
    static constexpr engine::Color4B kLayerColor{44, 62, 80, 255};
    static constexpr engine::Color3B kLinkColor{255, 218, 127};
    static constexpr float kTextInset = 20.f;    // each side of the text
    static constexpr float kTitleFontSize = 30.f;
    static constexpr float kFontSize = 12.f;
    static constexpr float kSectionGap = 20.f;   // under the title, above the closing line
    static constexpr float kHeadingGap = 8.f;    // above every heading after the first
    static constexpr float kContentExtraHeight = 40.f;
    static constexpr float kCloseInset = 20.f;
    static constexpr int kScrollZOrder = 2;
    static constexpr int kCloseZOrder = 100;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kItalicFont = "fonts/OpenSans-Italic.ttf";
    static constexpr const char* kBoldFont = "fonts/OpenSans-Bold.ttf";
    static constexpr const char* kRegularFont = "fonts/OpenSans-Regular.ttf";
    static constexpr const char* kCloseImage = "res/close-white.png";

    // A new scene holding the game's credits.
    static engine::Scene* createScene();
    // The same with other content (tests).
    static engine::Scene* createSceneWithContent(const CreditsContent& content);
    // The credits inside `scene` (one made by the functions above), or null.
    static CreditsScene* fromScene(engine::Scene* scene);

    // [SECTION] Pieces of the rich text (autoreleased)
    // `text` in white Open Sans Bold 12.
    static engine::ui::RichElement* boldText(const std::string& text);
    // An empty node `width` x `height`: at the text's width it breaks the line; its height adds
    // that much space.
    static engine::ui::RichElement* newLine(float width, float height);
    // A plain button titled `name` in gold Open Sans Bold 12, tagged `tag`, routed to didTapButton.
    engine::ui::RichElement* buttonWithName(int tag, const std::string& name);

    // [SECTION] Handlers
    // A link, on the end of a tap: its address goes to the host.
    void didTapButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // False for a touch that begins on a link, so the link takes it.
    bool scrollViewShouldHandleTouch(MyScrollView* scrollView, const engine::Touch& touch) override;
    void didSingleTapOnScrollView(MyScrollView* scrollView) override;
    virtual void didTapCloseButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    void onEnterTransitionDidFinish() override;

    // [SECTION] State, for tests (borrowed while the credits live)
    MyRichText* getRichText() const { return richText; }
    MyScrollView* getScrollView() const { return scrollView; }
    engine::ui::Button* getCloseButton() const { return closeButton; }
    const std::map<int, NameLink>& getLinks() const { return links; }
    // The link button tagged `tag`, or null.
    engine::ui::Button* getLinkButton(int tag) const;

protected:
    CreditsScene();
    ~CreditsScene() override;

private:
    bool init(const CreditsContent& content);
    // The name as a link when it has an address (its tag is the next one), else in bold.
    void pushName(const CreditEntry& entry);
    void pushText(const std::string& text, const char* font, float size,
                  engine::Color3B color = engine::Color3B(255, 255, 255));
    void leaveToTitle();

    MyRichText* richText = nullptr;       // owned by the scroll view
    MyScrollView* scrollView = nullptr;   // owned as a child
    engine::ui::Button* closeButton = nullptr;  // owned as a child
    std::map<int, NameLink> links;
    bool leaving = false;  // the cross-fade to the title was asked for
};
