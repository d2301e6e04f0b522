/*
 * Shakes a node by moving it to random points around a remembered position, in a range that widens
 * with every update. startWithTarget() has to record that position before update() uses it, and
 * stop() returns the node to it.
 */
#include "ui/ShakeAction.h"

#include <cstdlib>

#include "engine/scene/Node.h"

float fgRangeRand(float min, float max) {
    const float r = float(lrand48()) * 4.656613e-10f;
    return r * (max - min) + min;
}

ShakeAction* ShakeAction::create(float seconds, float strength) { return create(seconds, strength, strength); }

ShakeAction* ShakeAction::create(float seconds, float strengthX, float strengthY) {
    auto* action = new ShakeAction(seconds, strengthX, strengthY);
    action->autorelease();
    return action;
}

engine::Action* ShakeAction::clone() const { return create(getDuration(), strengthX_, strengthY_); }

void ShakeAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    initial_ = target->getPosition();
}

void ShakeAction::update(float) {
    if (!target_) return;
    ++ticks_;
    // With strengthX_ 2 and a start at x = 100, the third frame has dx = 6, so x lands between 94
    // and 106.
    const float dx = float(ticks_) * strengthX_, dy = float(ticks_) * strengthY_;
    target_->setPosition(fgRangeRand(initial_.x - dx, initial_.x + dx), fgRangeRand(initial_.y - dy, initial_.y + dy));
}

void ShakeAction::stop() {
    // Restored before the base class stops, while target_ is still set.
    if (target_) target_->setPosition(initial_);
    ActionInterval::stop();
}
