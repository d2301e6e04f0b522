#pragma once
// A gacha machine: a glass box of twelve coloured balls with a lever on its right. The player
// drags the lever's knob down; the lever bends and the balls jiggle. Let go after a pull of 1.5
// stick heights, the machine tells its delegate, and, when the play is affordable (`canPlay`),
// asks it for the item, shakes for 1 s, waits 2 s and drops a ball whose colour tells the item's
// stars (green 1, blue 2 or 3, yellow 4 or 5). A shorter pull springs the lever back and does
// nothing else. From the shake on the machine takes no touch: it plays at most once in its life.
//
// The machine is a transparent layer the size of the box picture, anchor honoured (the scene
// centres it). Positions in its own design points, y up; times in seconds. It decides nothing
// about coins or items: the delegate does. The jiggle, the balls' colours and their rotations are
// decoration drawn from the game's chance (GameRandom), or from a source a test hands in.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "items/GachaType.h"
#include "items/GameItem.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class GachaSpriteCallback;
class RandomSource;

enum GachaBallColor : int32_t {
    GachaBallRed = 0,
    GachaBallGreen = 1,
    GachaBallBlue = 2,
    GachaBallYellow = 3,
};

class GachaSprite : public engine::LayerColor {
public:
    static constexpr int kFirstBallTag = 200;
    static constexpr int kBallCount = 12;
    static constexpr int kBoxZOrder = 1000;
    static constexpr int kStickZOrder = 1;
    static constexpr int kStickInFrontZOrder = 1001;  // the bent stick is drawn over the box
    static constexpr int kSmallStickZOrder = 1001;
    static constexpr int kKnobZOrder = 1002;
    static constexpr int kPoppedBallZOrder = 1003;
    static constexpr float kKnobTouchMargin = 20.f;  // points around the knob that take a touch
    static constexpr float kMaxPullInSticks = 1.5f;  // the knob's travel, in stick heights
    static constexpr float kSpringBackSeconds = 0.3f;
    static constexpr float kBallJiggleSeconds = 0.1f;
    static constexpr float kShakeStepSeconds = 0.1f;
    static constexpr int kShakeRepeats = 5;
    static constexpr float kWaitBeforeBallSeconds = 2.f;

    // A new, autoreleased machine of `type`, built and sized to its box; null when it cannot be
    // made. `random` (borrowed, must outlive the machine) feeds the decoration; null means the
    // game's source in use at each draw.
    static GachaSprite* create(GachaType type, RandomSource* random = nullptr);

    // [SECTION] Building
    // The picture of one ball, anchored at its centre, z-order 0; null when the picture is missing.
    static engine::Sprite* gachaBall(GachaBallColor color);
    // The colour of the ball that announces an item of `stars`.
    static GachaBallColor ballColorForStars(int stars);
    // Sets the machine's size to the box picture's.
    void hugContent();

    // [SECTION] Playing
    // Starts taking touches on the knob (once the scene is on screen). Does nothing once the
    // machine has played.
    void addEvents();
    // The lever follows a touch point (machine space) of the drag that began on the knob.
    void touchDidMove(engine::Vec2 point);
    // The drag ended: the lever springs back and a full pull plays (see the class comment).
    void touchDidEnd();
    // Each ball turns and nudges by a random amount under a point, over `duration` and back.
    void shakeTheBalls(float duration);
    // Stops touches, shakes the box for 1 s, then drops the ball 2 s later.
    void shakeTheBox();
    // Drops the ball of `item`'s colour out of the hole and tells the delegate at once.
    void popOutABall();

    // [SECTION] State
    GachaType gachaType = GachaTypeNormal;
    // Whether a full pull plays; the scene sets it from the balance.
    bool canPlay = true;
    // Borrowed: must outlive the machine, or be cleared first.
    GachaSpriteCallback* delegate = nullptr;
    // The item the delegate handed out for the play (before any: normal, 1 star).
    GameItem item;

    // [SECTION] Pieces and measures, for the scene and for tests (children: valid while the
    // machine lives; null when their picture is missing)
    engine::Sprite* getBox() const { return box_; }
    engine::Sprite* getStick() const { return stick_; }
    engine::Sprite* getKnob() const { return knob_; }
    engine::Sprite* getSmallStick() const { return smallStick_; }
    // The ball dropped by the play, until it removes itself (null before and after).
    engine::Sprite* getPoppedBall() const;
    const std::vector<int>& getBallTags() const { return ballTags_; }
    engine::Size getBoxSize() const { return boxSize_; }
    float getKnobY0() const { return knobPosition0_.y; }
    // The stick's length that bending measures against (see touchDidMove).
    float getLeverLength() const;
    float getStickScale() const { return stickScale_; }
    bool isPulledMax() const { return pulledMax_; }
    // True while the knob takes touches.
    bool isTakingTouches() const;
    // True from the shake on.
    bool hasPlayed() const { return played_; }

    void onExit() override;

protected:
    GachaSprite();
    ~GachaSprite() override;

private:
    bool initOptions(GachaType type);
    void addBalls();
    void addLever();
    bool touchBegan(const engine::Touch& touch);
    void removeEvents();
    RandomSource& random() const;
    double unitDraw();

    RandomSource* random_ = nullptr;        // borrowed, see create
    engine::Sprite* box_ = nullptr;         // owned as children
    engine::Sprite* stick_ = nullptr;
    engine::Sprite* knob_ = nullptr;
    engine::Sprite* smallStick_ = nullptr;
    engine::RefPtr<engine::Sprite> poppedBall_;  // held so getPoppedBall can tell it has left
    engine::Size boxSize_;
    engine::Size stickSize_;
    engine::Vec2 stickPosition0_;
    engine::Vec2 knobPosition0_;
    engine::Vec2 touchStart_;
    float stickScale_ = 1.f;
    bool pulledMax_ = false;
    bool played_ = false;
    int activeTouch_ = -1;                  // the id of the drag on the knob, -1 when none
    std::vector<int> ballTags_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
