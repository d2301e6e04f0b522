/*
 * Builds the demo pages, each a scene holding one DemoLayer. build() lays everything out from the
 * visible area, drops the tiles into the clipped board and arms the ways onward: a touch listener,
 * a named timer and the WIDGETS button. Touches and the timer both lead to next(), which wraps the
 * following page's scene in the transition that belongs to the current page, so the four pages run
 * in a ring. The alert shares the timer's name with build(): opening it cancels the countdown and
 * closing it starts a new one.
 */
#include "desktop/demo/DemoScene.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/director/TransitionSlideInR.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/ImageTexture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "bridge/LocalizedString.h"
#include "desktop/demo/WidgetDemo.h"
#include "ui/AlertLayer.h"
#include "ui/Utilities.h"

namespace demo {

using namespace engine;
using engine::ui::Button;

namespace {

// kPages sizes the colour and title tables, but the caption's "of 4" and the switch in next() are
// written out by hand, so a new page needs a change there too.
constexpr int kColumns = 5, kRows = 4, kPages = 4;
const char* const kTiles[] = {"4", "+", "5", "x", "1", "-", "9", "2", "x", "3",
                              "+", "6", "7", "-", "8", "1", "+", "2", "x", "4"};
const Color3B kBackgrounds[kPages] = {{133, 199, 221}, {245, 166, 35}, {33, 214, 178}, {74, 177, 255}};
const char* const kTitles[kPages] = {"Horizontal flip next", "Slide-in from the right next", "Fade next",
                                     "Cross-fade next"};
const char* const kRegular = "fonts/OpenSans-Regular.ttf";
const char* const kHeavy = "fonts/Biryani-Heavy.ttf";
const Size kButtonSize(110, 36);
constexpr float kButtonGap = 12, kButtonsY = 88;  // points; the buttons' centre above the bottom

// A tile picture from the game's art, or a plain rounded tile with the symbol on it.
Node* makeTile(const std::string& symbol) {
    if (Sprite* art = Sprite::create("res/" + symbol + ".png")) return art;
    constexpr int n = 48;
    // Drawn on first use and held by the static pointer from then on, so the drawn tiles share one
    // texture.
    static RefPtr<Texture> plain;
    if (!plain) {
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // How far the pixel lies outside the inner square 6..41 on each axis, zero within
                // it. The test against 6 squared then rounds the corners: pixel (2,2) gives 16 +
                // 16 = 32 and is opaque, (1,1) gives 25 + 25 = 50 and is transparent.
                int dx = std::max({0, 6 - x, x - (n - 7)}), dy = std::max({0, 6 - y, y - (n - 7)});
                bool inside = dx * dx + dy * dy <= 36;
                uint8_t* p = &px[size_t(y * n + x) * 4];
                p[0] = 250; p[1] = 250; p[2] = 245; p[3] = inside ? 255 : 0;
            }
        }
        plain = ImageTexture::createWithPixels(n, n, px.data());
    }
    Sprite* tile = Sprite::createWithTexture(plain.get());
    tile->setScale(48.f / float(n) * Director::getInstance().getContentScaleFactor() / 2.34375f);
    Label* text = Label::createWithTTF(symbol, kHeavy, 26);
    text->setTextColor(Color4B(74, 177, 255, 255));
    text->setPosition(n * 0.5f, n * 0.5f);
    tile->addChild(text);
    return tile;
}

class DemoLayer : public Layer {
public:
    // The new layer is left to the autorelease pool, so the caller has to add it to a parent to
    // keep it, as createScene() does.
    static DemoLayer* create(int page) {
        auto* layer = new DemoLayer(page);
        layer->autorelease();
        layer->build();
        return layer;
    }

private:
    explicit DemoLayer(int page) : page_(page) {}

    void build() {
        Director& director = Director::getInstance();
        const Vec2 origin = director.getVisibleOrigin();
        const Size visible = director.getVisibleSize();
        const float midX = origin.x + visible.width * 0.5f;
        const float top = origin.y + visible.height;

        Size win = director.getWinSize();
        addChild(LayerColor::create(Color4B(kBackgrounds[page_], 255), win.width, win.height), -10);

        Label* title = Label::createWithTTF("QUONTA", kHeavy, 34);
        title->enableOutline(Color4B(231, 76, 60, 255), 2);
        title->setPosition(midX, top - 44);
        addChild(title, 2);
        // The second half ends at scale 1, where the first began, so the repeat runs on without a
        // jump.
        title->runAction(RepeatForever::create(Sequence::create(
            {EaseSineInOut::create(ScaleTo::create(0.8f, 1.08f)), EaseSineInOut::create(ScaleTo::create(0.8f, 1.f))})));

        Label* caption = Label::createWithTTF(std::string("Engine demo, page ") + std::to_string(page_ + 1) + " of 4. " +
                                                  kTitles[page_] + ": tap anywhere but a tile or a button.",
                                              kRegular, 12, Size(visible.width - 40, 0), TextHAlignment::HAlignCenter);
        caption->setPosition(midX, top - 92);
        addChild(caption, 2);

        // The board: tiles fall in from above and show only inside it (widened by 5 points).
        const float tile = 48.f;
        const Size boardSize(kColumns * tile, kRows * tile);
        board_ = ClippingNode::create();
        board_->setContentSize(boardSize);
        // Places the board's lower left corner. The board is 5 * 48 = 240 points wide, so in a
        // view 320 points wide it starts at 160 - 120 = 40; the 20 taken off at the end lowers it
        // below the middle.
        board_->setPosition(midX - boardSize.width * 0.5f, origin.y + visible.height * 0.5f - boardSize.height * 0.5f - 20);
        Node* stencil = Node::create();
        stencil->setContentSize(Size(boardSize.width + 10, boardSize.height + 10));
        stencil->setPosition(-5, -5);
        board_->setStencil(stencil);
        addChild(board_, 1);
        LayerColor* well = LayerColor::create(Color4B(0, 0, 0, 40), boardSize.width + 10, boardSize.height + 10);
        well->setPosition(-5, -5);
        board_->addChild(well, -1);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int row = i / kColumns, column = i % kColumns;
            // Each page starts three symbols further on, and the modulo wraps the end of the table
            // to its start: on page 1, tile 0 takes entry 3 and tile 17 takes entry 20 % 20 = 0.
            Node* t = makeTile(kTiles[(i + page_ * 3) % (kColumns * kRows)]);
            const Vec2 rest((column + 0.5f) * tile, (row + 0.5f) * tile);
            // Tiles start above the board's 192 points, and each falls the same 216: row 0 goes
            // from 240 to 24, row 3 from 384 to 168. The clipping hides them until they enter.
            t->setPosition(rest.x, boardSize.height + (row + 1) * tile);
            board_->addChild(t);
            tiles_.push_back(t);
            // Rows 0 to 3 wait 0.2, 0.3, 0.4 and 0.5 seconds, so the board fills from the bottom
            // up.
            t->runAction(Sequence::create({DelayTime::create(0.2f + 0.1f * float(row)),
                                           EaseElasticOut::create(MoveTo::create(1.f, rest), 0.5f)}));
        }

        // Pages 0 to 3 ask for nine_1, nine_4, nine_7 and nine_10. When create() gives null the
        // page simply goes without sparks.
        std::string effect = "res/nine_" + std::to_string(page_ * 3 + 1) + ".plist";
        if (ParticleSystem* sparks = ParticleSystem::create(effect)) {
            sparks->setScale(0.5f);
            sparks->setPosition(midX, board_->getPosition().y + boardSize.height * 0.5f);
            addChild(sparks, 3);
        }

        Label* footer = Label::createWithTTF("Tap a tile to pulse it", kRegular, 11);
        footer->setTextColor(Color4B(255, 255, 255, 220));
        footer->setPosition(midX, origin.y + 24);
        addChild(footer, 2);

        // Doors to the other demos, between the board and the footer.
        Button* widgets = demoButton("WIDGETS", "res/fill-button-blue.png", [] {
            // Neither lambda captures this layer, because it may be gone by the time the widget
            // demo calls back. The way back leads to page 0, whichever page was left.
            Director::getInstance().replaceScene(WidgetDemo::createScene(
                [] { Director::getInstance().replaceScene(TransitionFade::create(0.4f, DemoScene::createScene(0))); }));
        });
        // Each centre lies half the gap and half a button from the middle, 6 + 55 = 61 points,
        // which leaves the 12-point gap between the two.
        widgets->setPosition(Vec2(midX - kButtonGap * 0.5f - kButtonSize.width * 0.5f, origin.y + kButtonsY));
        addChild(widgets, 4);
        Button* alert = demoButton("ALERT", "res/fill-button-red.png", [this] { showAlert(); });
        alert->setPosition(Vec2(midX + kButtonGap * 0.5f + kButtonSize.width * 0.5f, origin.y + kButtonsY));
        addChild(alert, 4);

        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Returning true claims the touch; without it onTouchEnded would not be called for that
        // touch.
        touch->onTouchBegan = [](const Touch&) { return true; };
        touch->onTouchEnded = [this](const Touch& t) { tapped(t.getLocation()); };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
        // showAlert() cancels this countdown by its name, so the string has to stay the same in
        // all three places.
        scheduleOnce([this](float) { next(); }, 4.f, "next-page");
    }

    static Button* demoButton(const std::string& title, const std::string& image, std::function<void()> onTap) {
        Button* button = Utilities::createButton(title, image);
        button->setContentSize(kButtonSize);
        button->setPressedActionEnabled(true);
        // Acts on the end of a touch alone, so pressing and moving do nothing by themselves. The
        // listener owns the moved callback.
        button->addTouchEventListener([onTap = std::move(onTap)](engine::ui::Widget*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::TouchEventEnded) onTap();
        });
        return button;
    }

    // The game's alert with two buttons, in the player's language. The page holds still while
    // it is up (an automatic page turn would take the alert away unanswered) and starts its
    // countdown again once either button closes it.
    void showAlert() {
        // Once the page is leaving, an alert would go away with it. With one already up, a second
        // would overwrite alert_, and the first could no longer be closed through it.
        if (leaving_ || alert_) return;
        unschedule("next-page");
        Button* ok = Utilities::createButton(tr("OK"), "res/fill-button-red.png");
        Button* cancel = Utilities::cancelButton();
        alert_ = AlertLayer::showAlert(tr("START NEW GAME"), tr("Are you sure you want to start a new game?"),
                                       {ok, cancel}, this);
        alert_->showWithAnimation(true);
        for (Button* button : {ok, cancel}) {
            // The buttons are the alert's descendants, so the alert outlives each call.
            button->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
                // The null test makes the first button win: a late touch end from the other one
                // neither removes the alert again nor starts another countdown.
                if (type != engine::ui::TouchEventType::TouchEventEnded || !alert_) return;
                alert_->removeFromParent();
                // Has to be cleared, as showAlert() refuses to open while it is set and the
                // pointer keeps nothing alive.
                alert_ = nullptr;
                scheduleOnce([this](float) { next(); }, 4.f, "next-page");
            });
        }
    }

    void tapped(Vec2 world) {
        // The tiles' bounding boxes are in the board's coordinates, so the world point has to be
        // converted before the comparison.
        Vec2 local = board_->convertToNodeSpace(world);
        for (Node* t : tiles_) {
            if (t->getBoundingBox().containsPoint(local)) {
                // The tag singles out the pulse, so a new tap replaces a running one without
                // stopping the tile's untagged fall.
                t->stopActionByTag(7);
                Action* pulse = Sequence::create({ScaleTo::create(0.1f, t->getScaleX() * 1.2f),
                                                  ScaleTo::create(0.1f, t->getScaleX())});
                pulse->setTag(7);
                t->runAction(pulse);
                return;
            }
        }
        next();
    }

    void next() {
        // The old layer can still be there while a transition runs, so a tap and the timer could
        // both arrive here. Setting the flag before the replacement keeps a second scene from
        // being started.
        if (leaving_) return;
        leaving_ = true;
        Scene* following = DemoScene::createScene((page_ + 1) % kPages);
        Scene* transition = nullptr;
        switch (page_) {
            case 0: transition = TransitionFlipX::create(1.f, following); break;
            case 1: transition = TransitionSlideInR::create(0.5f, following); break;
            case 2: transition = TransitionFade::create(0.6f, following, Color3B::WHITE); break;
            // Stands for page 3, whose following page is (3 + 1) % 4 = 0.
            default: transition = TransitionCrossFade::create(0.6f, following); break;
        }
        Director::getInstance().replaceScene(transition);
    }

    int page_;
    bool leaving_ = false;
    ClippingNode* board_ = nullptr;  // borrowed: a child of this layer
    std::vector<Node*> tiles_;       // borrowed: children of board_
    AlertLayer* alert_ = nullptr;    // borrowed: a child of this layer while shown
};

}  // namespace

// The page number indexes the colour and title tables unchecked, so it has to be 0 to 3. The
// caller gets an autoreleased scene to hand on to the director or a transition.
Scene* DemoScene::createScene(int page) {
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create(page));
    return scene;
}

}  // namespace demo
