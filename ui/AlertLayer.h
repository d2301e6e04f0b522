#pragma once
// The game's message box: a dark backdrop (black, fading in to 200 with showWithAnimation) over
// the whole screen and, centred on it, the standard dialog panel with a title, an optional
// message and full-width buttons. It is modal: touches reach its buttons and nothing beneath it
// until it is removed from its parent, which destroys it at the end of the frame (removing it
// from inside one of its own button handlers is safe).
//
// Both forms return the alert transparent, already added to `parent` at z-order 1000; call
// showWithAnimation(true) on it.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/AlertLayerDelegate.h"
#include "ui/LayerAppearAnimation.h"

namespace engine::ui {
class Widget;
enum class TouchEventType : uint8_t;
}  // namespace engine::ui

class MyVBox;

class AlertLayer : public LayerAppearAnimation {
public:
    static constexpr int kMessageTag = 1000;
    static constexpr int kTitleTag = 1001;
    static constexpr int kOkButtonTag = 1002;
    static constexpr int kZOrder = 1000;
    static constexpr float kTitleFontSize = 17.f;
    static constexpr float kMessageFontSize = 14.f;

    // An alert with the caller's buttons (their handlers are the caller's, who removes the alert
    // when one is tapped). An empty message shows no paragraph. `parent` must not be null; the
    // alert is placed in it and borrowed by the caller until removed.
    static AlertLayer* showAlert(const std::string& title, const std::string& message,
                                 const std::vector<engine::ui::Widget*>& buttons, engine::Node* parent);
    // An alert with one OK button that the alert handles: it tells `delegate` (when not null) and
    // leaves its removal to it, or, without a delegate, removes itself.
    static AlertLayer* showAlert(const std::string& title, const std::string& message,
                                 AlertLayerDelegate* delegate, engine::Node* parent);

    // The dialog panel (a child of the alert). Valid while the alert lives.
    MyVBox* getPanel() const { return panel_; }
    AlertLayerDelegate* getDelegate() const { return delegate_; }
    // `delegate` is borrowed: it must outlive the alert, or be cleared first.
    void setDelegate(AlertLayerDelegate* delegate) { delegate_ = delegate; }

protected:
    AlertLayer();
    ~AlertLayer() override;

private:
    void didTouchOkButton(engine::ui::TouchEventType type);

    MyVBox* panel_ = nullptr;                 // owned as a child
    AlertLayerDelegate* delegate_ = nullptr;  // borrowed, see setDelegate
};
