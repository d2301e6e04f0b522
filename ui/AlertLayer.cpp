/*
 * Builds a modal alert from a dialog panel on a dimming layer and routes the tap on its OK button.
 * The form taking a list of buttons does all the building; the delegate form makes one button,
 * passes it through that form, then attaches the delegate and the handler. A finished tap ends in
 * didTouchOkButton, which either hands the alert to the delegate or removes it.
 */
#include "ui/AlertLayer.h"

#include <cassert>

#include "ui/Utilities.h"
#include "bridge/LocalizedString.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "ui/MyVBox.h"

using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

AlertLayer::AlertLayer() : LayerAppearAnimation(engine::Color4B(0, 0, 0, 255)) {}

AlertLayer::~AlertLayer() = default;

AlertLayer* AlertLayer::showAlert(const std::string& title, const std::string& message,
                                  const std::vector<Widget*>& buttons, engine::Node* parent) {
    assert(parent && "AlertLayer::showAlert needs the node to show the alert on (the running scene, say)");
    std::vector<AttributedText> paragraphs;
    if (!message.empty()) {
        AttributedText text;
        text.text = message;
        text.fontName = Utilities::normalFont();
        text.fontSize = kMessageFontSize;
        text.tag = kMessageTag;
        paragraphs.push_back(text);
    }
    AttributedText heading;
    heading.text = title;
    heading.fontName = Utilities::normalFont();
    heading.fontSize = kTitleFontSize;
    heading.tag = kTitleTag;

    MyVBox* panel = Utilities::layoutBox(heading, paragraphs, buttons);
    // Anchor and position are both halves, so the panel's middle lands on the parent's: a parent
    // of 320 by 480 puts it at (160, 240).
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (parent) {
        engine::Size area = parent->getContentSize();
        panel->setPosition(area.width * 0.5f, area.height * 0.5f);
    }

    auto* alert = new AlertLayer();
    alert->autorelease();
    Utilities::swallowTouchesAsModal(alert);
    // The constructor makes the backdrop opaque black; without this reset it would cover the
    // parent at full strength until the fade starts.
    alert->setOpacity(0);
    alert->addChild(panel);
    alert->panel_ = panel;
    if (parent) {
        parent->addChild(alert, kZOrder);
    } else {
        engine::log("AlertLayer: no parent given for the alert \"%s\"; it is not shown", title.c_str());
    }
    return alert;
}

AlertLayer* AlertLayer::showAlert(const std::string& title, const std::string& message, AlertLayerDelegate* delegate,
                                  engine::Node* parent) {
    engine::ui::Button* ok =
        Utilities::createButton(LocalizedString::localizedString("OK"), "res/fill-button-dark-green.png");
    ok->setTag(kOkButtonTag);
    AlertLayer* alert = showAlert(title, message, std::vector<Widget*>{ok}, parent);
    // Set only now because the alert has to exist first; no touch can arrive in between.
    alert->delegate_ = delegate;
    // The button is the alert's descendant, so the alert outlives every call of this handler.
    ok->addTouchEventListener([alert](Widget*, TouchEventType type) { alert->didTouchOkButton(type); });
    return alert;
}

void AlertLayer::didTouchOkButton(TouchEventType type) {
    // Other touch phases are ignored, so one tap acts once, on release.
    if (type != TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (delegate_) {
        // The delegate may remove this alert; nothing of it is touched afterwards.
        delegate_->didTapOkButton(this);
        return;
    }
    removeFromParent();
}
