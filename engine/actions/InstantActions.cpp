/*
 * Performs single effects on a target from update, ignoring the progress value. The visibility and
 * position actions do nothing without a target, while CallFunc needs only its function.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return autoreleased(new CallFunc(std::move(function))); }
Action* CallFunc::clone() const { return create(function_); }
// A call cannot be undone, so the reverse makes the same call again.
Action* CallFunc::reverse() const { return create(function_); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!function_) return;
    // Keep this action alive for the call: the function may stop every action of the target.
    RefPtr<CallFunc> self(this);
    function_();
}

Show* Show::create() { return autoreleased(new Show()); }
Action* Show::clone() const { return create(); }
Action* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Action* Hide::clone() const { return create(); }
Action* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
Action* ToggleVisibility::clone() const { return create(); }
// Toggling twice restores the first state, so a toggle is its own reverse.
Action* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    // Reads the state at the moment it runs, not when the action was created or started.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(Vec2 position) { return autoreleased(new Place(position)); }
Action* Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
Action* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // Kept as the last statement, since removal with cleanup can stop actions of this node.
    if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
