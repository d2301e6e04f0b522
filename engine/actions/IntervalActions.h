#pragma once
// The basic interval actions: move, scale, rotate (in the plane and about the horizontal axis),
// fade, tint and delay. Durations in seconds, positions in the parent's design points, angles in
// degrees clockwise, opacity 0..255. "To" actions end exactly on their value; "By" actions add
// their amount to what the node had when they started. MoveBy adds to the node's current position
// each frame, so it combines with other moves running at the same time.
// Every create() returns an autoreleased action.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_, previous_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    Vec2 end_, start_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the starting scale by the factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
    float startX_ = 1.f, startY_ = 1.f;
};

// Turns linearly from the current angle to the given one (no wrapping: 350 -> 10 turns 340 back).
// The AboutX form turns about the horizontal axis (Node::setRotationX).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* createAboutX(float duration, float degrees);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float end, bool aboutX) : ActionInterval(duration), end_(end), aboutX_(aboutX) {}
    float end_, start_ = 0.f;
    bool aboutX_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* createAboutX(float duration, float degrees);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float delta, bool aboutX) : ActionInterval(duration), delta_(delta), aboutX_(aboutX) {}
    float delta_, start_ = 0.f;
    bool aboutX_;
};

// From the current opacity to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t end) : ActionInterval(duration), end_(end) {}
    uint8_t end_, start_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, Color3B end) : ActionInterval(duration), end_(end) {}
    Color3B end_, start_;
};

// Adds signed amounts to each channel (results clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
        : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    int16_t dr_, dg_, db_;
    Color3B start_;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float) override {}

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
