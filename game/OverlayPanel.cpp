/*
 * Resizes a dialog panel from the inside out: the text is sized first, the panel hugs it, and only
 * then is the panel's height measured against the screen.
 */
#include "game/OverlayPanel.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"

MyVBox* OverlayPanel::addCentred(engine::Node* overlay, MyVBox* panel, int zOrder) {
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size area = overlay->getContentSize();
    panel->setPosition(area.width * 0.5f, area.height * 0.5f);
    overlay->addChild(panel, zOrder);
    return panel;
}

void OverlayPanel::showText(engine::ui::Text* text, MyVBox* panel, const std::string& string) {
    if (!text || !panel) return;
    text->setString(string);
    text->setContentSize(sizeThatFits(text));
    panel->hugContents();
    keepOnScreen(panel);
}

void OverlayPanel::keepOnScreen(engine::Node* panel) {
    if (!panel) return;
    const float room = engine::Director::getInstance().getVisibleSize().height - 2 * kScreenMargin;
    const float height = panel->getContentSize().height;
    // With 600 points visible, room is 580 and a 725-point panel gets 0.8. The scale is set
    // outright, so a panel that fits again returns to 1.
    panel->setScale(height > room && room > 0 ? room / height : 1.f);
}
