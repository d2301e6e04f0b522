/*
 * Hides its target and turns it to -90 degrees in a single update; the action carries no settings,
 * so a copy and a reverse are simply fresh instances.
 */
#include "ui/HideAndRotate.h"

#include "engine/scene/Node.h"

HideAndRotate* HideAndRotate::create() {
    auto* action = new HideAndRotate();
    action->autorelease();
    return action;
}

engine::Action* HideAndRotate::clone() const { return create(); }

engine::Action* HideAndRotate::reverse() const { return create(); }

void HideAndRotate::update(float) {
    if (!target_) return;
    target_->setVisible(false);
    target_->setRotationX(-90.f);
}
