/*
 * Builds the picture of a lever-operated ball machine and carries one play from the finger on the
 * knob to the dropped ball. Creation measures the box picture first, because the places of the
 * balls and the lever are worked out from its size. A touch accepted on the knob drives the lever,
 * and its release springs the lever back; after a full pull the delegate is consulted. If the play
 * goes ahead, the item is fetched before the shake starts, since its stars choose the ball's
 * colour when the timed actions reach the drop. The touch listener, the active touch id and the
 * played flag together decide whether a drag is accepted.
 */
#include "items/GachaSprite.h"

#include <algorithm>
#include <cmath>

#include "core/GameRandom.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "items/GachaSpriteCallback.h"
#include "rules/RandomSource.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Indexed by the numeric value of GachaBallColor, so the order must match that enum: 0 red, 1
// green, 2 blue, 3 yellow.
constexpr const char* kBallImages[] = {"res/gacha-red.png", "res/gacha-green.png", "res/gacha-blue.png",
                                       "res/gacha-yellow.png"};

}  // namespace

GachaSprite::GachaSprite() : LayerColor(engine::Color4B(0, 0, 0, 0), Size()) {}

GachaSprite::~GachaSprite() = default;

// The random source is set before initOptions because building the balls already draws from it,
// and hugContent comes last because it needs the measured box. Only a missing box picture makes
// this return null; a machine without its lever is still returned, but cannot be pulled.
GachaSprite* GachaSprite::create(GachaType type, RandomSource* random) {
    auto* machine = new GachaSprite();
    machine->autorelease();
    machine->random_ = random;
    if (!machine->initOptions(type)) return nullptr;
    machine->hugContent();
    return machine;
}

// [SECTION] Building

Sprite* GachaSprite::gachaBall(GachaBallColor color) {
    // Keeps the index inside the image table: a value of 7 becomes 3 (yellow) and -1 becomes 0
    // (red).
    const int index = std::clamp(int(color), 0, int(GachaBallYellow));
    Sprite* ball = Sprite::create(kBallImages[index]);
    if (!ball) return nullptr;
    ball->setAnchorPoint(Vec2(0.5f, 0.5f));
    ball->setLocalZOrder(0);
    return ball;
}

// Values outside 1 to 5 get a colour too: 0 falls through to blue and 6 gives yellow. Red is never
// returned, so it appears only among the decorative balls.
GachaBallColor GachaSprite::ballColorForStars(int stars) {
    if (stars == 1) return GachaBallGreen;
    if (stars > 3) return GachaBallYellow;
    return GachaBallBlue;
}

bool GachaSprite::initOptions(GachaType type) {
    gachaType = type;
    box_ = Sprite::create(GachaPrice::isRare(type) ? "res/gacha-rare-box.png" : "res/gacha-normal-box.png");
    if (!box_) return false;
    boxSize_ = box_->getContentSize();
    box_->setAnchorPoint(Vec2(0.5f, 0.5f));
    box_->setPosition(boxSize_.width * 0.5f, boxSize_.height * 0.5f);
    addChild(box_, kBoxZOrder);
    addBalls();
    addLever();
    return true;
}

void GachaSprite::addBalls() {
    // This ball is only measured and does not become a child; without its picture the box stays
    // empty and ballTags_ has no entries.
    Sprite* probe = gachaBall(GachaBallRed);
    if (!probe) return;
    const double BW = boxSize_.width, BH = boxSize_.height;
    const double bw = probe->getContentSize().width, bh = probe->getContentSize().height;
    // Ball centres, as fractions of the box plus ball sizes. With a box 200 wide and balls 40
    // wide, x0 is 16 + 20 = 36, x1 is 76, x2 is 116 and xR is 154 - 20 = 134.
    const double x0 = BW * 0.08 + bw * 0.5, x1 = x0 + bw, x2 = x0 + 2 * bw;
    const double y0 = BH * 0.35 + bh * 0.5;
    const double xR = BW * 0.77 - bw * 0.5;
    // Puts the top edge of the highest ball 2 points under the top of the box.
    const double yT = BH - bh * 0.5 - 2;
    const double places[kBallCount][2] = {
        {x0, y0},
        {x1 + 5, y0 - 2},
        {x2 + 5, y0 - 2},
        {x0, y0 + bh},
        {x1 - 10, y0 + bh * 0.5 + 5},
        {x2 - 10, y0 + bh * 0.5 + 5},
        {xR, y0 + bh * 0.5 + 15},
        {x0, y0 + 2 * bh},
        {x1, y0 + 1.5 * bh},
        {x2 - 2, y0 + 1.5 * bh + 11},
        {x1 - 5, y0 + 2 * bh + 18},
        {x2 - 6, yT},
    };
    IntegerPicker colours(random().engineSeed());
    ballTags_.clear();
    for (int i = 0; i < kBallCount; ++i) {
        Sprite* ball = gachaBall(GachaBallColor(colours.pick(0, 3)));
        ball->setPosition(float(places[i][0]), float(places[i][1]));
        addChild(ball);
        ball->setRotation(float(unitDraw() * 360.0));
        // A draw of exactly 1 would give 12; the balls stay behind the box (z 1000) either way.
        ball->setLocalZOrder(std::min(11, int(std::floor(unitDraw() * 12.0))));
        // Tags run from 200 to 211 in the order of `places`; shakeTheBalls finds the balls again
        // through them.
        ball->setTag(kFirstBallTag + i);
        ballTags_.push_back(kFirstBallTag + i);
    }
}

void GachaSprite::addLever() {
    stick_ = Sprite::create("res/gacha-stick.png");
    knob_ = Sprite::create("res/gacha-stick-hold.png");
    smallStick_ = Sprite::create("res/gacha-stick-small.png");
    // The other lever methods test only knob_ before using all three sprites, so the three must be
    // set or null together.
    if (!stick_ || !knob_ || !smallStick_) {
        // A lever with a part missing cannot be pulled: show none of it.
        stick_ = knob_ = smallStick_ = nullptr;
        return;
    }
    stickSize_ = stick_->getContentSize();
    stick_->setAnchorPoint(Vec2(0.5f, 0.1f));
    stickPosition0_ = Vec2(boxSize_.width - stickSize_.width * 0.5f - 6.f, boxSize_.height * 0.5f - 50.f);
    stick_->setPosition(stickPosition0_);
    addChild(stick_, kStickZOrder);

    knob_->setAnchorPoint(Vec2(0.5f, 0.1f));
    // The stick is anchored at a tenth of its height, so its top lies 0.9 heights above its
    // position: for a stick 100 tall, the knob rests 90 points above stickPosition0_.
    knobPosition0_ = Vec2(stickPosition0_.x, stickPosition0_.y + stickSize_.height - 0.1f * stickSize_.height);
    knob_->setPosition(knobPosition0_);
    addChild(knob_, kKnobZOrder);

    // Anchored at its top, the small stick hangs from the knob and shrinks towards it when scaled.
    smallStick_->setAnchorPoint(Vec2(0.5f, 1.f));
    smallStick_->setPosition(knobPosition0_.x, knobPosition0_.y + 5.f);
    addChild(smallStick_, kSmallStickZOrder);
}

void GachaSprite::hugContent() { setContentSize(boxSize_); }

float GachaSprite::getLeverLength() const { return stickSize_.height - 0.1f * stickPosition0_.y; }

Sprite* GachaSprite::getPoppedBall() const {
    return poppedBall_ && poppedBall_->getParent() == this ? poppedBall_.get() : nullptr;
}

RandomSource& GachaSprite::random() const {
    // Looked up at each draw: the game's source may be replaced (a seed) while a machine lives.
    return random_ ? *random_ : GameRandom::source();
}

double GachaSprite::unitDraw() {
    // Decoration only: never exactly 1, so a whole turn or a 13th depth cannot come out.
    return std::min(random().oddsDraw(), 1.0 - 1e-9);
}

// [SECTION] Touches

void GachaSprite::addEvents() {
    // A second call while a listener is held returns here, so the machine is not registered twice.
    if (played_ || touchListener_ || !knob_) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The dispatcher drops the listener with this machine (onExit removes it sooner), so `this`
    // outlives every call.
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchBegan(touch); };
    // Moves of other fingers are ignored. The point is converted to machine space because
    // touchStart_ is kept in that space.
    listener->onTouchMoved = [this](const engine::Touch& touch) {
        if (touch.getId() == activeTouch_) touchDidMove(convertToNodeSpace(touch.getLocation()));
    };
    listener->onTouchEnded = [this](const engine::Touch& touch) {
        if (touch.getId() != activeTouch_) return;
        // Cleared before touchDidEnd, whose delegate calls may release the machine; nothing here
        // touches it after that call.
        activeTouch_ = -1;
        touchDidEnd();
    };
    // A drag taken away (a scene change, the host) lets the lever go without playing.
    listener->onTouchCancelled = [this](const engine::Touch& touch) {
        if (touch.getId() != activeTouch_) return;
        activeTouch_ = -1;
        // Forgetting the full pull makes touchDidEnd stop after the spring back.
        pulledMax_ = false;
        touchDidEnd();
    };
    touchListener_ = listener;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

bool GachaSprite::isTakingTouches() const { return touchListener_ && touchListener_->isRegistered(); }

// May be called repeatedly: shakeTheBox calls it and onExit does so again. Resetting the touch id
// abandons a drag in progress, so a later listener can accept a new one.
void GachaSprite::removeEvents() {
    if (!touchListener_) return;
    engine::Director::getInstance().getEventDispatcher().removeEventListener(touchListener_.get());
    touchListener_.reset();
    activeTouch_ = -1;
}

void GachaSprite::onExit() {
    removeEvents();
    LayerColor::onExit();
}

// A touch must pass two tests: the box, widened on the right, in the parent's space, then the knob
// with its margin in the machine's space. The touch id is recorded only when both pass.
bool GachaSprite::touchBegan(const engine::Touch& touch) {
    // One finger works the lever at a time.
    if (activeTouch_ >= 0 || !knob_ || played_) return false;
    const Vec2 world = touch.getLocation();
    Rect onPage = getBoundingBox();
    onPage.size.width += 20.f;  // the knob sticks out past the box's right edge
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(world) : world;
    if (!onPage.containsPoint(inParent)) return false;
    const Vec2 local = convertToNodeSpace(world);
    // Moving the origin back by the margin and adding it twice to the size grows the area evenly:
    // a 30 by 30 knob takes touches over 70 by 70.
    Rect knobArea = knob_->getBoundingBox();
    knobArea.origin.x -= kKnobTouchMargin;
    knobArea.origin.y -= kKnobTouchMargin;
    knobArea.size.width += 2 * kKnobTouchMargin;
    knobArea.size.height += 2 * kKnobTouchMargin;
    if (!knobArea.containsPoint(local)) return false;
    // The pull is measured from here, so grabbing the knob off its centre does not make it jump.
    touchStart_ = local;
    activeTouch_ = touch.getId();
    return true;
}

// Places the lever from the total pull since the touch began, not from the last move. With a stick
// 80 tall the limit is 120: a pull of 130 holds the knob 120 below its rest and counts as full,
// while exactly 120 does not. With L at 100, a pull of 50 gives scale 0.5 and the held 120 gives
// -0.2.
void GachaSprite::touchDidMove(Vec2 point) {
    if (!knob_) return;
    const float L = getLeverLength();
    const float maxPull = kMaxPullInSticks * stickSize_.height;
    const float dy = point.y - touchStart_.y;
    // The knob follows the finger down only.
    float y = dy > 0 ? knobPosition0_.y : knobPosition0_.y + dy;
    stick_->setLocalZOrder(dy < -L ? kStickInFrontZOrder : kStickZOrder);
    if (dy < -maxPull) {
        y = knobPosition0_.y - maxPull;
        pulledMax_ = true;
    } else {
        // Short of the limit each move jiggles the balls and clears the full pull, so sliding back
        // up before letting go cancels the play.
        shakeTheBalls(kBallJiggleSeconds);
        pulledMax_ = false;
    }
    // Past the lever's length the scale turns negative: the stick flips over to the front.
    stickScale_ = L > 0 ? 1.f - std::fabs(y - knobPosition0_.y) / L : 1.f;
    knob_->setPosition(knob_->getPosition().x, y);
    stick_->setScaleY(stickScale_);
    smallStick_->setPosition(knob_->getPosition());
    smallStick_->setScaleY(stickScale_);
}

void GachaSprite::touchDidEnd() {
    using namespace engine;
    if (!knob_) return;
    // Back to where it started, whatever the drag left.
    const Vec2 back(0.f, knobPosition0_.y - knob_->getPosition().y);
    knob_->runAction(EaseIn::create(MoveBy::create(kSpringBackSeconds, back), 0.1f));
    smallStick_->runAction(EaseIn::create(MoveBy::create(kSpringBackSeconds, back), 0.1f));
    stick_->runAction(EaseIn::create(ScaleTo::create(kSpringBackSeconds, 1.f, 1.f), 0.1f));
    smallStick_->runAction(EaseIn::create(ScaleTo::create(kSpringBackSeconds, 1.f, 1.f), 0.1f));
    stick_->setLocalZOrder(kStickZOrder);
    // Set to its resting value at once, while the sprites take 0.3 s to get there.
    stickScale_ = 1.f;
    if (!pulledMax_) return;

    // The delegate may leave the scene during these calls; keep this machine until they return.
    RefPtr<GachaSprite> keep(this);
    if (delegate) delegate->didPullMax(this);
    // Read after didPullMax, so a change the delegate makes there counts. When the play is
    // refused, didPopOutBall is called at once with no shake and no ball, and the listener stays
    // so the lever can be pulled again.
    if (!canPlay) {
        if (delegate) delegate->didPopOutBall(this);
        return;
    }
    // Must come before the shake, as popOutABall colours the ball from this item. Without a
    // delegate the item already held is used.
    if (delegate) item = delegate->itemToPop(this);
    shakeTheBox();
}

// [SECTION] Animations

void GachaSprite::shakeTheBalls(float duration) {
    using namespace engine;
    for (int tag : ballTags_) {
        Node* ball = getChildByTag(tag);
        if (!ball) continue;
        // Lies between -0.5 and 0.5. A draw of 0.9 gives 0.4: the ball turns 12 degrees and moves
        // 0.4 points each way and back. The turn is not undone.
        const float v = float(unitDraw() - 0.5);
        ball->runAction(Spawn::create({
            RotateBy::create(duration, v * 30.f),
            Sequence::create({MoveBy::create(duration, Vec2(v, v)), MoveBy::create(duration, Vec2(-v, -v))}),
        }));
    }
}

void GachaSprite::shakeTheBox() {
    using namespace engine;
    removeEvents();
    // Keeps addEvents and touchBegan from starting another drag after the listener is gone.
    played_ = true;
    const float step = kShakeStepSeconds;
    // The four turns add up to zero, so the box ends level. They take 5 times 0.4 s, or 2 s,
    // beside the 1 s sideways shake; the ball is timed by the latter and drops 3 s after the
    // start.
    runAction(Repeat::create(Sequence::create({RotateBy::create(step, -3.f), RotateBy::create(step, 3.f),
                                               RotateBy::create(step, 3.f), RotateBy::create(step, -3.f)}),
                             kShakeRepeats));
    // The machine owns the action, so `this` outlives the call.
    runAction(Sequence::create({
        Repeat::create(Sequence::create({MoveBy::create(step, Vec2(5.f, 0.f)), MoveBy::create(step, Vec2(-5.f, 0.f))}),
                       kShakeRepeats),
        DelayTime::create(kWaitBeforeBallSeconds),
        CallFunc::create([this] { popOutABall(); }),
    }));
}

void GachaSprite::popOutABall() {
    using namespace engine;
    Sprite* ball = gachaBall(ballColorForStars(item.stars));
    if (ball) {
        // The ball starts 12 points left of the middle with its lower edge on the bottom of the
        // box.
        const Vec2 start(boxSize_.width * 0.5f - 12.f, ball->getContentSize().height * 0.5f);
        ball->setPosition(start);
        ball->setScale(0.f);
        addChild(ball, kPoppedBallZOrder);
        poppedBall_ = ball;
        ball->runAction(ScaleTo::create(0.3f, 1.f));
        // The separate actions on the ball run at the same time. These turns sum to 180 + 250 - 70
        // = 360 degrees, so the ball ends upright.
        ball->runAction(Sequence::create({
            RotateBy::create(0.3f, 180.f),
            DelayTime::create(0.1f),
            EaseIn::create(RotateBy::create(0.3f, 250.f), 1.f),
            DelayTime::create(0.1f),
            EaseElasticOut::create(RotateBy::create(1.5f, -70.f)),
        }));
        ball->runAction(Sequence::create({DelayTime::create(0.7f), MoveBy::create(0.5f, Vec2(-10.f, 0.f))}));
        // Hop, bounce, pause, wobble and pause take 0.2 + 1 + 1 + 1 + 1 = 4.2 s, after which the
        // ball removes itself and getPoppedBall returns null.
        ball->runAction(Sequence::create({
            EaseOut::create(MoveBy::create(0.2f, Vec2(0.f, 100.f)), 1.f),
            EaseBounceOut::create(MoveTo::create(1.f, Vec2(start.x + 10.f, start.y))),
            DelayTime::create(1.f),
            Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(5.f, 0.f)), MoveBy::create(0.1f, Vec2(-5.f, 0.f))}),
                           5),
            DelayTime::create(1.f),
            RemoveSelf::create(),
        }));
    }
    // Sent as the drop begins, and also when the ball's picture is missing, so the play still
    // moves on.
    if (delegate) delegate->didPopOutBall(this);
}
