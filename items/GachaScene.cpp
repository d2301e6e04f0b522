// The gacha scene's building, its title bars and navigation, and its buttons. The play and the
// reveal are in GachaScenePlay.cpp.

#include "items/GachaScene.h"

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "core/SceneRoutes.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/GachaSprite.h"
#include "items/MyPageView.h"
#include "ui/AlertLayer.h"
#include "ui/LeftImageButton.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::Text;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {


constexpr float kMachineDrop = 30.f;  // the machine sits this far below the page's middle
// Within a page the machine is at 0 and the bar at 1, with the info button, hint and texts above
// them. The texts are added before the bar, so without these orders the bar would cover them.
constexpr int kTitleZOrder = 10, kSubtitleZOrder = 11, kBarZOrder = 1, kInfoZOrder = 3, kHintZOrder = 4;
constexpr engine::Color3B kNormalInfoPanel{108, 196, 255};
constexpr engine::Color3B kRareInfoPanel{253, 204, 86};

// Button listeners receive every phase of a touch; the handlers test this first so that one tap
// acts once, on release, and a cancelled touch does nothing.
bool ended(TouchEventType type) { return type == TouchEventType::TouchEventEnded; }

}  // namespace

GachaScene::GachaScene() : LayerColor(kBackgroundColor, engine::Director::getInstance().getWinSize()) {}

GachaScene::~GachaScene() = default;

// Returns null without making a scene when the layer cannot be built, so the caller must check
// before pushing.
engine::Scene* GachaScene::createScene(int gold, int silver, GachaSceneCallback* delegate) {
    GachaScene* layer = create(gold, silver, delegate);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The object joins the autorelease pool before init runs, so a failed init needs no cleanup here.
// The delegate is assigned only after init succeeds, which means init must not rely on it.
GachaScene* GachaScene::create(int gold, int silver, GachaSceneCallback* delegate) {
    auto* layer = new GachaScene();
    layer->autorelease();
    if (!layer->init(gold, silver)) return nullptr;
    layer->delegate = delegate;
    return layer;
}

// Finds the layer by its type among the direct children, so it keeps working if the scene holds
// other nodes as well.
GachaScene* GachaScene::fromScene(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* gacha = dynamic_cast<GachaScene*>(child)) return gacha;
    return nullptr;
}

// [SECTION] Building

bool GachaScene::init(int gold, int silver) {
    // The balances must be stored before the title bars are built and canPlay is set, since both
    // read them from these members.
    goldCount = gold;
    silverCount = silver;
    engine::Director& director = engine::Director::getInstance();
    const Size W_H = director.getVisibleSize();
    const Vec2 O = director.getVisibleOrigin();

    pageView = MyPageView::create();
    // Only the buttons below change the machine: a swipe must not turn the page mid-pull.
    pageView->setTouchEnabled(false);
    // Each call fills in the machine pointer and returns its page. Both are checked together
    // before anything is added to this layer, so a missing machine fails the whole scene rather
    // than leaving one page empty.
    normalPage = gachaPage(GachaTypeNormal, &normalGachaSprite);
    rarePage = gachaPage(GachaTypeRare, &rareGachaSprite);
    if (!normalPage || !rarePage) {
        engine::log("gacha: a machine's pictures are missing; the gacha cannot open");
        return false;
    }
    // The order fixes the page indexes: the normal machine is page 0 and the rare one page 1, the
    // numbers the navigation handlers scroll to.
    pageView->addPage(normalPage);
    pageView->addPage(rarePage);
    pageView->setAnchorPoint(Vec2(0.5f, 0.5f));
    pageView->setContentSize(W_H);
    pageView->setPosition(O.x + W_H.width * 0.5f, O.y + W_H.height * 0.5f);
    addChild(pageView);
    // The machines are placed in page coordinates, so the visible origin is not added again. With
    // a view 480 high the centre of a machine is at 240 - 30 = 210.
    const Size view = pageView->getContentSize();
    for (GachaSprite* machine : {normalGachaSprite, rareGachaSprite})
        machine->setPosition(view.width * 0.5f, view.height * 0.5f - kMachineDrop);

    addTitleBar(normalPage, pageView, O, W_H, tr("NORMAL GACHA"),
                Format::localized("Cost %1$d silver coins. You have %2$d coins.", GachaPrice::kNormalSilver,
                               silverCount),
                kNormalBarColor, kNormalInfoTag, kNormalInfoTag + 1);
    addTitleBar(rarePage, pageView, O, W_H, tr("RARE GACHA"),
                Format::localized("Cost %1$d gold coins. You have %2$d coins.", GachaPrice::kRareGold, goldCount),
                kRareBarColor, kRareInfoTag, kRareInfoTag + 1);

    // The back key goes back to the inventory, as MY ITEMS does (heard only while this runs).
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) {
        if (key == engine::KeyCode::KeyBack) leaveToItems();
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Decided from the balances given at creation. At prices of 2 silver and 10 gold, a player
    // with 9 gold and 2 silver can play the normal machine but not the rare one.
    normalGachaSprite->canPlay = GachaPrice::canAfford(GachaTypeNormal, goldCount, silverCount);
    rareGachaSprite->canPlay = GachaPrice::canAfford(GachaTypeRare, goldCount, silverCount);
    return true;
}

// Makes one machine and the page around it. `*machine` is written even on failure, so it is null
// whenever the returned page is null.
Layout* GachaScene::gachaPage(GachaType type, GachaSprite** machine) {
    const Size W_H = engine::Director::getInstance().getVisibleSize();
    // Decoration draws from the game's chance, so a seeded run shows the same balls.
    GachaSprite* made = GachaSprite::create(type);
    *machine = made;
    if (!made) return nullptr;
    Layout* page = Layout::create();
    // The machine, bar, texts and buttons are positioned by hand, which an arranging layout would
    // override.
    page->setLayoutType(Layout::Type::LayoutAbsolute);
    page->setContentSize(W_H);
    // The machine reports the pull and the ball, and asks for the item, through this pointer; the
    // scene answers as its GachaSpriteCallback.
    made->delegate = this;
    made->hugContent();
    page->addChild(made, 0);
    made->setAnchorPoint(Vec2(0.5f, 0.5f));
    return page;
}

// Lays the bar out from the top down, each piece placed from the measured height of the one above,
// so longer glyphs or another font move the rest along. Called once for each page.
void GachaScene::addTitleBar(Layout* page, engine::ui::PageView* view, Vec2, Size size, const std::string& title,
                             const std::string& subtitle, Color4B barColor, int infoTag, int hintTag) {
    using namespace engine;
    const Size area = view->getContentSize();
    Text* titleText = Text::create(title, Utilities::normalFont(), 14);
    titleText->setAnchorPoint(Vec2(0.5f, 1.f));
    titleText->setPosition(area.width * 0.5f, area.height - 20.f);
    page->addChild(titleText, kTitleZOrder);
    const float titleHeight = titleText->getContentSize().height;

    Text* subtitleText = Text::create(subtitle, Utilities::normalFont(), 10);
    subtitleText->setAnchorPoint(Vec2(0.5f, 1.f));
    // The title is anchored at its top edge, so its own height is subtracted to reach its bottom
    // before the gap of 5.
    subtitleText->setPosition(titleText->getPosition().x, titleText->getPosition().y - titleHeight - 5.f);
    page->addChild(subtitleText, kSubtitleZOrder);

    // The 45 is the spacing around the two texts: 20 above the title, 5 between them and 20 left
    // below. Texts 17 and 12 high give a bar of 74.
    const float barHeight = titleHeight + subtitleText->getContentSize().height + 45.f;
    LayerColor* bar = LayerColor::create(barColor, size.width, barHeight);
    bar->setAnchorPoint(Vec2(0.f, 1.f));
    bar->setPosition(0.f, size.height);
    page->addChild(bar, kBarZOrder);

    Button* info = Button::create("res/info.png");
    info->setAnchorPoint(Vec2(1.f, 0.5f));
    // didTapInfoButton tells the two pages apart by this tag alone, so it must be kNormalInfoTag
    // or kRareInfoTag.
    info->setTag(infoTag);
    info->setName(infoTag == kNormalInfoTag ? "normal-info" : "rare-info");  // scripts press it by name
    info->setPropagateTouchEvents(false);
    // The button is this scene's descendant, so the scene outlives every call.
    info->addTouchEventListener([this](Widget* sender, TouchEventType type) { didTapInfoButton(sender, type); });
    info->setPosition(bar->getContentSize().width - 20.f, area.height - barHeight * 0.5f);
    page->addChild(info, kInfoZOrder);

    Text* hint = Text::create(tr("PULL THE LEVER TO PLAY"), Utilities::normalFont(), 12);
    hint->setTextColor(Color4B(255, 255, 255, 120));
    hint->setTextHorizontalAlignment(TextHAlignment::HAlignCenter);
    hint->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The bar's position is its top edge, so its height is taken off to find the bottom; the hint
    // is centred on its own height, with 10 points of space beneath the bar.
    const float barBottom = bar->getPosition().y - barHeight;
    hint->setPosition(bar->getContentSize().width * 0.5f, barBottom - hint->getContentSize().height * 0.5f - 10.f);
    hint->setTag(hintTag);
    page->addChild(hint, kHintZOrder);
    // One blink takes 3 s: half a second fading out, a second hidden, half a second fading in and
    // a second shown.
    hint->runAction(RepeatForever::create(Sequence::create(
        {FadeOut::create(0.5f), DelayTime::create(1.f), FadeIn::create(0.5f), DelayTime::create(1.f)})));

    // Both calls append to the same list, which ends with ten nodes, five from each page. The
    // casts give the braces one common element type.
    for (Node* node : {static_cast<Node*>(titleText), static_cast<Node*>(subtitleText), static_cast<Node*>(bar),
                       static_cast<Node*>(info), static_cast<Node*>(hint)})
        titleNodes.push_back(node);
}

void GachaScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // The host takes a colour with alpha, while the layer's displayed colour is read for its three
    // channels only, so full opacity is added here.
    const Color4B shown(getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, 255);
    NativeBridge::getInstance().setBackgroundColor(shown);
    // The machines get their events only now, once the transition is over, and not in init.
    normalGachaSprite->addEvents();
    rareGachaSprite->addEvents();
    // Built once: the scene may finish an entry again (nothing is pushed over it today).
    if (navigationNodes.empty()) addNavigationButtons();
}

LeftImageButton* GachaScene::navigationButton(const std::string& title, const std::string& image, int alignment) {
    LeftImageButton* button = LeftImageButton::create();
    button->imageAlignment = alignment;
    // GET COINS passes an empty name and so stays a button with a title and no picture.
    if (!image.empty()) button->loadTextureNormal(image);
    button->setTitleFontName(Utilities::normalFont());
    button->setTitleText(title);
    button->setPropagateTouchEvents(false);
    return button;
}

void GachaScene::addNavigationButtons() {
    const Size area = pageView->getContentSize();
    // One row for each button: the member to fill in, the page that holds it, its look, its side
    // and the handler to call. A new button needs only a new row and its handler.
    struct Door {
        LeftImageButton** button;
        Layout* page;
        const char* title;
        const char* image;
        int alignment;
        bool atRight;
        int z;
        void (GachaScene::*handler)(Widget*, TouchEventType);
    };
    const Door doors[] = {
        {&myItemsButton, normalPage, "MY ITEMS", "res/left-arrow.png", 0, false, 200, &GachaScene::didTapMyItemsButton},
        {&rareGachaButton, normalPage, "RARE GACHA", "res/right-arrow.png", 2, true, 100,
         &GachaScene::didTapRareGachaButton},
        {&normalGachaButton, rarePage, "NORMAL GACHA", "res/left-arrow.png", 0, false, 100,
         &GachaScene::didTapNormalGachaButton},
        {&getCoinsButton, rarePage, "GET COINS", "", 2, true, 100, &GachaScene::didTapMoreCoinsButton},
    };
    for (const Door& door : doors) {
        LeftImageButton* button = navigationButton(tr(door.title), door.image, door.alignment);
        // Copied out of the table so that the lambda holds the handler by value; `doors` is gone
        // when this function returns, long before a tap arrives.
        auto handler = door.handler;
        button->addTouchEventListener([this, handler](Widget* sender, TouchEventType type) { (this->*handler)(sender, type); });
        // Anchoring at the outer edge makes a longer translated title grow towards the middle. On
        // an area 320 wide, a right-hand button ends at 310 whatever its width.
        button->setAnchorPoint(Vec2(door.atRight ? 1.f : 0.f, 0.f));
        button->setPosition(door.atRight ? area.width - 10.f : 10.f, 20.f);
        door.page->addChild(button, door.z);
        *door.button = button;
        // This also marks the buttons as built, since onEnterTransitionDidFinish adds them only
        // while the list is empty.
        navigationNodes.push_back(button);
    }
}

// [SECTION] Buttons

void GachaScene::didTapMyItemsButton(Widget*, TouchEventType type) {
    // Unlike the page buttons, this one does not test isPlaying_: leaving during a play is
    // allowed, and a play without its OK stores nothing. Testing hasLeft_ here as well keeps a
    // second tap silent.
    if (!ended(type) || hasLeft_) return;
    Utilities::playButtonEffect();
    leaveToItems();
}

// Shared by the button and the back key, which may both arrive before the scene has gone.
void GachaScene::leaveToItems() {
    if (hasLeft_) return;
    // Set before the pop so that a second request cannot pop the inventory as well.
    hasLeft_ = true;
    engine::Director::getInstance().popScene();
}

void GachaScene::didTapRareGachaButton(Widget*, TouchEventType type) {
    // The buttons are still sliding away when a play starts: the other machine must stay out of reach.
    if (!ended(type) || isPlaying_) return;
    Utilities::playButtonEffect();
    pageView->scrollToPage(1);
}

void GachaScene::didTapNormalGachaButton(Widget*, TouchEventType type) {
    // The same guard as for the rare button: during a play the page must stay on the machine that
    // is being played.
    if (!ended(type) || isPlaying_) return;
    Utilities::playButtonEffect();
    pageView->scrollToPage(0);
}

void GachaScene::showInfoAlert(const std::string& title, const std::string& message, engine::Color3B panelColor) {
    // The typed null selects the delegate form of showAlert over the one that takes a list of
    // buttons; with no delegate, OK simply closes the alert.
    AlertLayer* alert = AlertLayer::showAlert(title, message, static_cast<AlertLayerDelegate*>(nullptr), this);
    alert->getPanel()->setBackGroundColor(panelColor);
    alert->showWithAnimation(true);
}

void GachaScene::didTapInfoButton(Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    Utilities::playButtonEffect();
    // Anything but the normal tag, a null sender included, gets the rare text.
    if (sender && sender->getTag() == kNormalInfoTag) {
        showInfoAlert(tr("Normal Gacha Info"),
                      Format::localized("There are no rare items in normal gacha. Normal gacha costs %d silver coins "
                                        "per play.",
                                     GachaPrice::kNormalSilver),
                      kNormalInfoPanel);
    } else {
        showInfoAlert(tr("Rare Gacha Info"),
                      Format::localized("In rare gacha you have the chance to win some rare items. Rare gacha costs "
                                        "%d gold coins per play. You can earn coin by removing gold tiles or "
                                        "completing a level.",
                                     GachaPrice::kRareGold),
                      kRareInfoPanel);
    }
}

void GachaScene::didTapMoreCoinsButton(Widget*, TouchEventType type) {
    // coinsAlert is non-null while the alert is up, so a second tap cannot stack another one over
    // it and lose the pointer to the first.
    if (!ended(type) || coinsAlert) return;
    Utilities::playButtonEffect();
    Button* goldRush = Utilities::createButton(tr("GOLD RUSH"), "res/fill-button-yellow.png");
    goldRush->addTouchEventListener([this](Widget* sender, TouchEventType t) { didTapGoldRush(sender, t); });
    Button* cancel = Utilities::cancelButton();
    cancel->addTouchEventListener([this](Widget* sender, TouchEventType t) { didTapCancelGoldRUsh(sender, t); });
    // With its own buttons the alert has no delegate to remove it, so the cancel handler has to do
    // that itself.
    coinsAlert = AlertLayer::showAlert(tr("GET MORE COINS"), tr("You can get more coins by entering the Gold Rush."),
                                       std::vector<Widget*>{goldRush, cancel}, this);
    coinsAlert->showWithAnimation(true);
}

void GachaScene::didTapGoldRush(Widget*, TouchEventType type) {
    if (!ended(type) || hasLeft_) return;
    // The title screen is made before anything is popped: if that fails, the stack, the alert and
    // hasLeft_ are untouched and the player can carry on here.
    engine::Scene* title = SceneRoutes::shared().create(SceneRoute::SceneRouteTitle);
    if (!title) {
        engine::log("gacha: no title screen to go to; the gacha stays");
        return;
    }
    // Written before the pops, because they may release this scene; the lines after the loop use
    // only locals and a static constant.
    hasLeft_ = true;
    // Back to the bottom of the stack first: the game scene and its inventory under this scene
    // must go with it, not stay behind the title screen for good.
    engine::Director& director = engine::Director::getInstance();
    while (director.getSceneCount() > 1) director.popScene();
    // With the game, the inventory and this scene stacked, two pops leave the game scene, and the
    // title then replaces it as the only one left.
    director.replaceScene(engine::TransitionFlipX::create(kGoldRushFlipSeconds, title));
}

void GachaScene::didTapCancelGoldRUsh(Widget*, TouchEventType type) {
    if (!ended(type) || !coinsAlert) return;
    coinsAlert->removeFromParent();
    // Cleared along with the removal: the parent's hold on the alert has ended, and a leftover
    // pointer would make GET COINS refuse to open it again.
    coinsAlert = nullptr;
}
