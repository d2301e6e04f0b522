/*
 * Shows the tutorial as a row of pages to swipe through, with a quit button and a row of dots.
 * init inserts an empty layout for every page and fills only the first; update then fills the
 * pages in view and, from its second call, one more a frame, until it unschedules itself. All
 * content is made in buildPage, and the built flags keep that to once a page. didTurnPageView runs
 * the current page's animation, stops the others and lights the right dot, both on a page turn and
 * once when the entering transition ends.
 */
#include "screens/TutorialScene.h"

#include <algorithm>

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "core/SceneRoutes.h"
#include "core/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "ui/LayoutWrapper.h"
#include "ui/TextFitting.h"
#include "ui/Utilities.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::PageView;
using engine::ui::RelativeLayoutParameter;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

LinearLayoutParameter* centredWithMargin(const Margin& margin) {
    auto* parameter = LinearLayoutParameter::create();
    parameter->setGravity(LinearLayoutParameter::Gravity::GravityCenterHorizontal);
    parameter->setMargin(margin);
    return parameter;
}

// The route QUIT TUTORIAL takes for a page key.
SceneRoute routeForPage(const std::string& page) {
    if (page == StoredKeys::CAMPAIGN_PAGE_KEY) return SceneRoute::SceneRouteCampaign;
    if (page == StoredKeys::ENDLESS_PAGE_KEY) return SceneRoute::SceneRouteEndless;
    // Any key other than the two above leads to the title screen, so an unknown key still gives
    // the player a way out.
    return SceneRoute::SceneRouteTitle;
}

}  // namespace

// In the initialiser list the argument nextPage is the parameter, not the member of the same name,
// so the move empties the parameter.
TutorialScene::TutorialScene(std::string nextPage)
    : LayerColor(kLayerColor, Director::getInstance().getWinSize()), nextPage(std::move(nextPage)) {}

TutorialScene::~TutorialScene() = default;

Scene* TutorialScene::createSceneWithNextPage(const std::string& nextPage) {
    auto* layer = new TutorialScene(nextPage);
    // Handed to the pool before init, so the early return below needs no delete.
    layer->autorelease();
    if (!layer->init()) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

Scene* TutorialScene::createScene() { return createSceneWithNextPage(""); }

TutorialScene* TutorialScene::fromScene(Scene* scene) {
    if (!scene) return nullptr;
    // Only direct children are searched, which is enough because createSceneWithNextPage adds the
    // layer straight to the scene.
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<TutorialScene*>(child)) return layer;
    return nullptr;
}

// [SECTION] Building

bool TutorialScene::init() {
    Director& director = Director::getInstance();
    visibleSize = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();

    pages = TutorialPage::pages();
    pageCount = int(pages.size());
    // The flags run parallel to the pages and must have the same length before the first
    // buildPage, which checks an index against pageCount alone.
    built.assign(pages.size(), false);

    pageView = PageView::create();
    pageView->setContentSize(visibleSize);
    pageView->setAnchorPoint(Vec2(0.5f, 0.5f));
    pageView->setPosition(Vec2(origin.x + visibleSize.width * 0.5f, origin.y + visibleSize.height * 0.5f));
    pageView->setTouchEnabled(true);
    pageView->setCustomScrollThreshold(kScrollThreshold);
    // The page view is a child of this layer, so `this` outlives every call.
    pageView->addEventListener([this](PageView* sender, PageView::EventType type) {
        // The event type is passed on but not read: the handler asks the page view which page is
        // current.
        didTurnPageView(sender, static_cast<int>(type));
    });
    addChild(pageView);

    // All pages exist from the start, so the page view has its full length and indexes never
    // shift. A page not yet filled shows as a plain sheet in the layer's colour.
    for (int i = 0; i < pageCount; ++i) pageView->insertPage(makeEmptyPage(), size_t(i));
    if (pageCount > 0) buildPage(0);

    // The quit button comes first because the row of dots is placed from its position.
    addQuitButton(origin, visibleSize);
    addPageIndicator(origin, visibleSize);
    scheduleUpdate();
    return true;
}

Layout* TutorialScene::makeEmptyPage() {
    auto* pageLayout = Layout::create();
    pageLayout->setLayoutType(Layout::Type::LayoutRelative);
    pageLayout->setBackGroundColorType(Layout::BackGroundColorType::BackGroundColorSolid);
    pageLayout->setBackGroundColor(Color3B(kLayerColor.r, kLayerColor.g, kLayerColor.b));
    return pageLayout;
}

void TutorialScene::buildPage(int index) {
    // Turns away an index out of range, such as the -1 that didTurnPageView may pass, and a page
    // already filled, so callers need not check first.
    if (index < 0 || index >= pageCount || built[size_t(index)]) return;
    // Marked before the work is done: a page whose picture is missing counts as built and is not
    // tried again each frame, which also lets update come to its end.
    built[size_t(index)] = true;
    const TutorialPage& page = pages[size_t(index)];
    const Size visible = visibleSize;

    Text* caption = Text::create(page.text, Utilities::normalFont(), kCaptionFontSize);
    caption->setTextColor(Color4B(kTextColor, 255));
    // Lets the caption keep a given width and wrap inside it instead of growing with its text.
    caption->ignoreContentAdaptWithSize(false);
    caption->setTextHorizontalAlignment(TextHAlignment::HAlignCenter);
    caption->setTextVerticalAlignment(TextVAlignment::VAlignTop);
    // The width is fixed before measuring; the height of 0 is only a placeholder until
    // sizeThatFits finds how tall the wrapped text is.
    caption->setContentSize(Size(visible.width - 2 * kCaptionInset, 0.f));
    caption->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size fitted = sizeThatFits(caption);
    caption->setContentSize(Size(fitted.width, fitted.height + kCaptionExtraHeight));

    auto* content = Layout::create();
    content->setLayoutType(Layout::Type::LayoutVertical);
    Widget* picture = page.animated ? makeAnimation(index, page) : makePicture(index, page);
    // A missing picture counts as 0 by 0, so the page is still laid out with its caption alone.
    const Size pictureSize = picture ? picture->getContentSize() : Size();
    const float gap = page.animated ? kPictureGap : 0.f;
    // The block needs an explicit height, since the page centres it as a whole by its size.
    content->setContentSize(Size(visible.width, caption->getContentSize().height + pictureSize.height + gap));
    if (picture) {
        // Equal margins take up the spare width: a picture 200 wide on a screen 320 wide gets 60
        // on each side.
        const float side = (visible.width - pictureSize.width) / 2;
        picture->setLayoutParameter(centredWithMargin(Margin(side, 0.f, side, 0.f)));
        content->addChild(picture);
    }
    caption->setLayoutParameter(centredWithMargin(Margin(kCaptionInset, 10.f, kCaptionInset, 0.f)));
    content->addChild(caption);

    auto* centred = RelativeLayoutParameter::create();
    centred->setAlign(RelativeLayoutParameter::Align::CenterInParent);
    content->setLayoutParameter(centred);

    // The cast holds because init inserts only layouts from makeEmptyPage.
    auto* pageLayout = static_cast<Layout*>(pageView->getPage(size_t(index)));
    pageLayout->addChild(content);
    // Laid out now rather than at the next frame's timers, so a page built just before it is
    // drawn is drawn in place.
    pageLayout->forceDoLayout();
}

bool TutorialScene::isPageInView(int index) const {
    const float width = pageView->getContentSize().width;
    // With pages 320 wide and the container at -100, page 0 spans -100 to 220 and page 1 spans 220
    // to 540, so both are in view, while page 2 starts at 540 and is not. The comparisons are
    // strict: at rest at -320, page 0 ends exactly at 0 and page 2 starts exactly at 320, so only
    // page 1 counts.
    const float left = pageView->getInnerContainerPosition().x + width * float(index);
    return left < width && left + width > 0.f;
}

bool TutorialScene::isPageBuilt(int index) const {
    return index >= 0 && index < pageCount && built[size_t(index)];
}

bool TutorialScene::areAllPagesBuilt() const {
    // With no pages at all this is true, so update stops after its first call.
    return std::all_of(built.begin(), built.end(), [](bool b) { return b; });
}

Widget* TutorialScene::makeAnimation(int index, const TutorialPage& page) {
    // The empty entry stays in place if the sheet or its first frame is missing, so a later page
    // turn finds nothing to run.
    animations[index] = SpriteAndAnimation();
    SpriteBatchNode* batch = SpriteBatchNode::create(page.sheetPicture(), kBatchCapacity);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // The frame list has to be in the cache before the sprite below can be looked up by frame
    // name.
    cache.addSpriteFramesWithFile(page.sheetFrameList());
    Sprite* sprite = Sprite::createWithSpriteFrameName(page.frameName(1));
    if (!batch || !sprite) {
        // The caption still teaches the rule; the log names the file that is missing.
        log("tutorial: page %d has no animation (%s)", index + 1, page.spriteSheet.c_str());
        return nullptr;
    }
    // Anchored by its corner at the origin, the sprite fills the wrapper exactly, as the wrapper
    // takes the sprite's size.
    sprite->setAnchorPoint(Vec2());
    sprite->setPosition(Vec2());
    batch->addChild(sprite);

    // The vertical layout places widgets, and a batch node is not one; the wrapper stands in for
    // it and gives the layout a size to work with.
    LayoutWrapper* wrapper = LayoutWrapper::create();
    wrapper->addNode(batch);
    wrapper->setContentSize(sprite->getContentSize());

    std::vector<RefPtr<SpriteFrame>> frames;
    for (const std::string& name : page.frameNames()) {
        // A frame missing from the sheet is skipped, so the animation runs shorter rather than
        // failing. The references keep the frames alive for every later restart.
        if (SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames.emplace_back(frame);
    }
    animations[index] = SpriteAndAnimation(sprite, std::move(frames));
    return wrapper;
}

Widget* TutorialScene::makePicture(int index, const TutorialPage& page) {
    animations[index] = SpriteAndAnimation();
    return ImageView::create(page.image);  // null (and one log line) when the picture is missing
}

void TutorialScene::addQuitButton(Vec2 origin, Size visible) {
    quitButton = Button::create(kQuitImage);
    quitButton->setTitleFontSize(kQuitFontSize);
    quitButton->setScale9Enabled(true);
    quitButton->setTitleColor(kTextColor);
    quitButton->setTitleText(LocalizedString::localizedString("QUIT TUTORIAL"));
    // Measured after the font size and the text are set, so the button fits its translation. The
    // padding is the total for both sides, not for each.
    const Size title = quitButton->getTitleRenderer()->getContentSize();
    quitButton->setContentSize(Size(title.width + kQuitPadding, title.height + kQuitPadding));
    // Half the button's height is added so that its lower edge, not its middle, stands kQuitBottom
    // above the visible bottom.
    quitButton->setPosition(
        Vec2(origin.x + visible.width * 0.5f, origin.y + quitButton->getContentSize().height / 2 + kQuitBottom));
    quitButton->addTouchEventListener(
        [this](Widget* sender, TouchEventType type) { didTapDoneButtonCallback(sender, type); });
    addChild(quitButton, kQuitZOrder);
}

void TutorialScene::addPageIndicator(Vec2 origin, Size visible) {
    pageIndicator = Layout::create();
    pageIndicator->setLayoutType(Layout::Type::LayoutHorizontal);
    pageIndicator->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(pageIndicator);

    Size size;
    for (int i = 0; i < pageCount; ++i) {
        ImageView* dot = ImageView::create(i == 0 ? kCurrentDotImage : kDotImage);
        if (!dot) dot = ImageView::create();  // keeps the row's order; the log names the picture
        // The tag carries the page index, which is how getDot finds a dot again.
        dot->setTag(kDotTag + i);
        auto* parameter = LinearLayoutParameter::create();
        parameter->setGravity(LinearLayoutParameter::Gravity::GravityCenterVertical);
        const bool last = i == pageCount - 1;
        parameter->setMargin(Margin(0.f, 0.f, last ? 0.f : kDotGap, 0.f));
        dot->setLayoutParameter(parameter);
        pageIndicator->addChild(dot);
        // The last dot adds no gap, which keeps the row truly centred: five dots 8 wide with gaps
        // of 4 would make 40 + 16 = 56.
        size.width += dot->getContentSize().width + (last ? 0.f : kDotGap);
        size.height = std::max(size.height, dot->getContentSize().height);
    }
    pageIndicator->setContentSize(size);
    pageIndicator->forceDoLayout();
    pageIndicator->setPosition(
        Vec2(origin.x + visible.width * 0.5f, quitButton->getPosition().y + size.height + kDotsAboveQuit));
}

// [SECTION] Pages

ImageView* TutorialScene::getDot(int index) const {
    // Null before the row is made and for an index without a dot, so callers test the result.
    return pageIndicator ? dynamic_cast<ImageView*>(pageIndicator->getChildByTag(kDotTag + index)) : nullptr;
}

bool TutorialScene::isDotLit(int index) const {
    const ImageView* dot = getDot(index);
    const SpriteFrame* shown = dot ? dot->getVirtualRenderer()->getSpriteFrame() : nullptr;
    // The cache gives one texture for one path, so comparing pointers tells which picture the dot
    // shows.
    return shown && shown->getTexture() == TextureCache::getInstance().addImage(kCurrentDotImage);
}

void TutorialScene::update(float) {
    // The first call comes with the first frame that may show the tutorial: that frame keeps to
    // the first page, the later ones build the rest.
    const bool firstCall = updates++ == 0;
    // Pages in view go first, on the first call too, so a quick swipe does not have to wait for
    // its page's turn.
    for (int i = 0; i < pageCount; ++i)
        if (!built[size_t(i)] && isPageInView(i)) buildPage(i);
    if (!firstCall) {
        // One page a frame spreads the cost of loading pictures. With five pages and no swiping,
        // calls 2 to 5 fill indexes 1 to 4, and the fifth call ends the updates.
        auto next = std::find(built.begin(), built.end(), false);
        if (next != built.end()) buildPage(int(next - built.begin()));
    }
    if (areAllPagesBuilt()) unscheduleUpdate();
}

void TutorialScene::didTurnPageView(Widget*, int) {
    // Without a page view the index is -1: nothing is built, every animation stops and no dot is
    // lit.
    const int current = pageView ? pageView->getCurrentPageIndex() : -1;
    buildPage(current);  // the page turned to runs its animation from now
    for (int i = 0; i < pageCount; ++i) {
        ImageView* dot = getDot(i);
        auto found = animations.find(i);
        Sprite* sprite = found != animations.end() ? found->second.sprite : nullptr;
        const bool isCurrent = i == current;
        // A page turned to twice in a row restarts rather than running two animations at once.
        if (sprite) sprite->stopAllActions();
        if (isCurrent && sprite && !found->second.frames.empty()) {
            std::vector<SpriteFrame*> frames;
            for (const RefPtr<SpriteFrame>& frame : found->second.frames) frames.push_back(frame.get());
            Animation* animation = Animation::createWithSpriteFrames(frames, kSecondsPerFrame);
            sprite->runAction(RepeatForever::create(Animate::create(animation)));
        }
        // Every dot is set again, so the one lit before goes out without having to be remembered.
        if (dot) dot->loadTexture(isCurrent ? kCurrentDotImage : kDotImage);
    }
}

void TutorialScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // No page has been turned yet, so the handler is called by hand to start the current page, and
    // only now, so that its animation does not begin during the transition.
    didTurnPageView(pageView, 0);
    const Color3B c = getColor();
    // The host gets the layer's own colour, made fully opaque.
    NativeBridge::getInstance().setBackgroundColor(Color4B(c, 255));
    NativeBridge::getInstance().setShareAndRateVisible(false);
}

// [SECTION] Leaving

void TutorialScene::didTapDoneButtonCallback(Widget*, TouchEventType type) {
    // Once a scene change has been asked for, further taps do nothing.
    if (type != TouchEventType::TouchEventEnded || leaving) return;
    Scene* next = SceneRoutes::shared().create(routeForPage(nextPage));
    if (!next) {
        log("tutorial: no scene to go on to for \"%s\"; staying", nextPage.c_str());
        return;
    }
    // Set only after the next scene exists; set earlier, a failed creation would leave the quit
    // button dead.
    leaving = true;
    Director::getInstance().replaceScene(next);
}
