/*
 * Lays the credits out as one rich text inside a scroll view and handles the taps on it. init
 * pushes the pieces in reading order; every name with an address becomes a button whose tag is its
 * key in links, and a tap looks the address up by that tag. The scroll view asks this layer
 * whether a touch is its own, which leaves touches on links to their buttons. Both ways out, a tap
 * on the scroll view and the close button, meet in leaveToTitle.
 */
#include "screens/CreditsScene.h"

#include <algorithm>

#include "bridge/NativeBridge.h"
#include "core/SceneRoutes.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichElement.h"
#include "ui/MyRichText.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::RichElement;
using engine::ui::RichElementCustomNode;
using engine::ui::RichElementText;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {
const Color3B kWhite(255, 255, 255);
const Color3B kNoteColor(189, 195, 199);  // licences and addresses, quieter than the names
}  // namespace

CreditsScene::CreditsScene() : LayerColor(kLayerColor, Director::getInstance().getWinSize()) {}

CreditsScene::~CreditsScene() = default;

Scene* CreditsScene::createScene() { return createSceneWithContent(CreditsContent::standard()); }

// The layer is handed to the autorelease pool before init, so the early return needs no delete.
// Once added, the scene owns it.
Scene* CreditsScene::createSceneWithContent(const CreditsContent& content) {
    auto* layer = new CreditsScene();
    layer->autorelease();
    if (!layer->init(content)) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

// Looks only at direct children, which is where createSceneWithContent puts the layer.
CreditsScene* CreditsScene::fromScene(Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<CreditsScene*>(child)) return layer;
    return nullptr;
}

// [SECTION] Pieces

RichElement* CreditsScene::boldText(const std::string& text) {
    return RichElementText::create(0, kWhite, 255, text, kBoldFont, kFontSize);
}

RichElement* CreditsScene::newLine(float width, float height) {
    Node* space = Node::create();
    space->setContentSize(Size(width, height));
    return RichElementCustomNode::create(0, kWhite, 255, space);
}

// The button itself must carry the tag, since didTapButton reads it from the sender and not from
// the rich element around it.
RichElement* CreditsScene::buttonWithName(int tag, const std::string& name) {
    Button* button = Button::create();
    button->setTitleFontName(kBoldFont);
    button->setTitleFontSize(kFontSize);
    button->setTitleColor(kLinkColor);
    button->setTitleText(name);
    button->setTag(tag);
    // The button lives inside this layer's rich text, so `this` outlives every call.
    button->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapButton(sender, type); });
    return RichElementCustomNode::create(tag, kWhite, 255, button);
}

void CreditsScene::pushText(const std::string& text, const char* font, float size, Color3B color) {
    richText->pushBackElement(RichElementText::create(0, color, 255, text, font, size));
}

void CreditsScene::pushName(const CreditEntry& entry) {
    if (entry.url.empty()) {
        richText->pushBackElement(boldText(entry.name));
    } else {
        // Entries are never removed from links, so size plus one is always a free tag and
        // numbering starts at 1. In the standard credits the first two names have no address, so
        // SoX gets 1 and SDL2 gets 2.
        const int tag = int(links.size()) + 1;
        links[tag] = NameLink{entry.name, entry.url};
        richText->pushBackElement(buttonWithName(tag, entry.name));
    }
    // The licence and the address in words too: the Android host opens no links.
    std::string after;
    if (!entry.note.empty()) after = entry.note;
    // The comma appears only between a licence and an address; an entry without a note, such as
    // the closing link, shows its address alone.
    if (!entry.url.empty()) after += (after.empty() ? "" : ", ") + CreditsContent::shownAddress(entry.url);
    if (!after.empty()) pushText("  " + after, kRegularFont, kFontSize, kNoteColor);
}

// [SECTION] Building

bool CreditsScene::init(const CreditsContent& content) {
    Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    const float textWidth = visible.width - 2 * kTextInset;

    richText = MyRichText::create();
    richText->ignoreContentAdaptWithSize(false);
    pushText(content.title, kItalicFont, kTitleFontSize);
    richText->pushBackElement(newLine(textWidth, kSectionGap));
    for (const CreditSection& section : content.sections) {
        // Comparing addresses finds the first section, which works only because the loop variable
        // is a reference; a copy would never match and the first heading would get the extra gap
        // too.
        if (&section != &content.sections.front()) richText->pushBackElement(newLine(textWidth, kHeadingGap));
        // A section that asks for the heading line but has no entry or several falls through to
        // the layout with one line per entry.
        if (section.onHeadingLine && section.entries.size() == 1) {
            pushText(section.heading + " ", kItalicFont, kFontSize);
            pushName(section.entries.front());
            richText->pushBackElement(newLine(textWidth, 0.f));
            continue;
        }
        pushText(section.heading, kItalicFont, kFontSize);
        richText->pushBackElement(newLine(textWidth, 0.f));
        for (const CreditEntry& entry : section.entries) {
            pushName(entry);
            richText->pushBackElement(newLine(textWidth, 0.f));
        }
    }
    richText->pushBackElement(newLine(textWidth, kSectionGap));
    pushText(content.closingLine + " ", kRegularFont, kFontSize);
    pushName(content.closingLink);

    scrollView = MyScrollView::create();
    scrollView->setBounceEnabled(true);
    scrollView->scrollDelegate = this;
    addChild(scrollView, kScrollZOrder);
    scrollView->addChild(richText);
    // Only the width is fixed here. The height starts at 0 and is read back after hugContents, so
    // the scroll range below follows the real length of the text.
    richText->setContentSize(Size(textWidth, 0.f));
    richText->hugContents();
    const Size text = richText->getContentSize();
    scrollView->setContentSize(visible);
    scrollView->setPosition(origin);
    scrollView->setDirection(engine::ui::ScrollView::Direction::DirectionVertical);
    scrollView->setInertiaScrollEnabled(true);
    // Never smaller than the visible area, so a short text sits in the middle of the screen. With
    // a visible height of 480, a text 300 high gives max(340, 480) = 480, while one 600 high gives
    // 640 and leaves 20 above and below.
    const Size inner(std::max(text.width, visible.width), std::max(text.height + kContentExtraHeight, visible.height));
    scrollView->setInnerContainerSize(inner);
    // Comes after the inner size is set, because where the top lies depends on that size.
    scrollView->jumpToTop();
    richText->setAnchorPoint(Vec2(0.5f, 0.5f));
    richText->setPosition(Vec2(inner.width * 0.5f, inner.height * 0.5f));

    closeButton = Button::create(kCloseImage);
    closeButton->setTitleColor(kWhite);
    closeButton->setAnchorPoint(Vec2(1.f, 1.f));
    // The anchor is the button's top right corner, so the inset is measured from that corner to
    // the screen's, whatever the picture's size.
    closeButton->setPosition(Vec2(origin.x + visible.width - kCloseInset, origin.y + visible.height - kCloseInset));
    closeButton->setName("close");  // scripts press it by this name
    closeButton->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapCloseButton(sender, type); });
    addChild(closeButton, kCloseZOrder);
    return true;
}

// The rich text's nodes also include labels and spacers, so the cast filters those out before the
// tag is compared.
Button* CreditsScene::getLinkButton(int tag) const {
    for (Node* node : richText->getRichTextNodes()) {
        auto* button = dynamic_cast<Button*>(node);
        if (button && button->getTag() == tag) return button;
    }
    return nullptr;
}

// [SECTION] Touches

void CreditsScene::didTapButton(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::TouchEventEnded || !sender) return;
    auto link = links.find(sender->getTag());
    if (link != links.end()) NativeBridge::getInstance().openURL(link->second.url);
}

// Only widgets that both accept and swallow touches claim one, so a drag that begins on plain text
// still scrolls.
bool CreditsScene::scrollViewShouldHandleTouch(MyScrollView*, const Touch& touch) {
    for (Node* node : richText->getRichTextNodes()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!widget || !widget->isTouchEnabled() || !widget->isSwallowTouches() || !node->getParent()) continue;
        // A bounding box is in its parent's coordinates, so the touch is converted into the
        // parent's space first; that is why nodes without a parent are skipped above.
        if (node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch.getLocation())))
            return false;
    }
    return true;
}

void CreditsScene::didSingleTapOnScrollView(MyScrollView*) { leaveToTitle(); }

void CreditsScene::didTapCloseButton(Widget*, TouchEventType type) {
    if (type == TouchEventType::TouchEventEnded) leaveToTitle();
}

// The flag is set only once a title scene exists, so a failed attempt can be tried again. After
// that, further taps during the fade do nothing and cannot start a second scene change.
void CreditsScene::leaveToTitle() {
    if (leaving) return;
    Scene* title = SceneRoutes::shared().create(SceneRoute::SceneRouteTitle);
    if (!title) {
        log("credits: there is no title screen to go back to; staying");
        return;
    }
    leaving = true;
    Director::getInstance().replaceScene(TransitionCrossFade::create(kFadeSeconds, title));
}

// Gives the host the layer's own colour, fully opaque, so a change to kLayerColor carries over.
// Waiting for the transition to finish leaves the host's background and buttons as they are during
// the fade.
void CreditsScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    const Color3B c = getColor();
    NativeBridge::getInstance().setBackgroundColor(Color4B(c, 255));
    NativeBridge::getInstance().setShareAndRateVisible(false);
}
