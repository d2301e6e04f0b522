#include "engine/host/ButtonFocus.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/host/SceneProbe.h"

namespace engine {

namespace {
constexpr int kPriority = 2;             // after the screens' listeners and the options key
constexpr int kKeyTouchId = 0x4B455900;  // a touch id no finger uses
constexpr int kAboveTheButton = 10001;

// Where the focus can go: the top-most overlay's name and its enabled buttons.
struct Reachable {
    std::string overlay;
    std::vector<ProbedButton> buttons;
};

Reachable reachable() {
    SceneProbe probe = SceneProbe::ofRunningScene();
    Reachable r;
    if (probe.inTransition) return r;
    r.overlay = probe.overlays.empty() ? probe.scene : probe.overlays.back();
    for (const ProbedButton& b : probe.buttons) {
        if (b.enabled) r.buttons.push_back(b);
    }
    return r;
}
}  // namespace

ButtonFocus& ButtonFocus::shared() {
    static ButtonFocus focus;
    return focus;
}

void ButtonFocus::install() {
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerKeyboard::create();
    listener_->onKeyPressed = [this](KeyCode key) { keyPressed(key); };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener_.get(), kPriority);
    hide();
}

bool ButtonFocus::isShowing() const {
    return ring_ && ring_->getParent() && ring_->getParent()->isRunning() && !title_.empty();
}

void ButtonFocus::keyPressed(KeyCode key) {
    switch (key) {
        case KeyCode::KeyTab: moveFocus(); return;
        case KeyCode::KeyEnter:
            if (isShowing()) pressFocused();
            return;
        case KeyCode::KeyLeft:
        case KeyCode::KeyRight:
        case KeyCode::KeyUp:
        case KeyCode::KeyDown:
        case KeyCode::KeyBackspace:
        case KeyCode::KeyBack: hide(); return;
        default: return;
    }
}

void ButtonFocus::hide() {
    // The ring goes with the screen it was on; a new one is made for the next Tab.
    if (ring_) ring_->removeFromParent();
    ring_.reset();
    title_.clear();
}

void ButtonFocus::moveFocus() {
    Reachable r = reachable();
    if (r.buttons.empty()) {
        hide();
        position_ = -1;
        return;
    }
    // Another overlay (or screen) starts again at its first button.
    if (r.overlay != overlay_ || !isShowing()) {
        position_ = r.overlay != overlay_ ? -1 : position_;
        overlay_ = r.overlay;
    }
    position_ = (position_ + 1) % int(r.buttons.size());
    const ProbedButton& b = r.buttons[size_t(position_)];
    // The ring is the button's own child: it moves and scales with it, goes with it, and an
    // overlay that opens later draws over both.
    if (ring_) ring_->removeFromParent();
    ring_ = FocusRing::create();
    if (!ring_ || !b.node) return;
    b.node->addChild(ring_.get(), kAboveTheButton);
    ring_->setRect(Rect(Vec2(), b.node->getContentSize()));
    title_ = b.title;
    Director::getInstance().setNeedsDraw();
}

void ButtonFocus::pressFocused() {
    Reachable r = reachable();
    // The button the ring marks, found again: the screen may have moved it since.
    const ProbedButton* target = nullptr;
    if (r.overlay == overlay_ && position_ >= 0 && position_ < int(r.buttons.size()) &&
        r.buttons[size_t(position_)].title == title_) {
        target = &r.buttons[size_t(position_)];
    }
    hide();
    if (!target) return;
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.dispatchTouch(TouchPhase::TouchBegan, kKeyTouchId, target->centre);
    dispatcher.dispatchTouch(TouchPhase::TouchEnded, kKeyTouchId, target->centre);
    // After the press the next Tab goes on from this button if its overlay is still on top.
}

}  // namespace engine
