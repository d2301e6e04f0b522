/*
 * Places a button's picture and title side by side. The base class adapts its renderers first,
 * then the picture is moved to its edge, and the title is placed from the picture's width. The
 * same gap enters the natural size.
 */
#include "ui/LeftImageButton.h"

#include <algorithm>
#include <cmath>

using engine::Size;
using engine::Vec2;

LeftImageButton* LeftImageButton::create() {
    auto* button = new LeftImageButton();
    button->autorelease();
    return button;
}

float LeftImageButton::imageWidth() const {
    // Without a picture the normal renderer spans the button, so it counts as no width.
    const engine::ui::NineSliceImage* image = getRendererNormal();
    if (!image->hasPicture()) return 0.f;
    // A mirrored picture has a negative scale, yet its width must stay positive.
    return image->getContentSize().width * std::fabs(image->getScaleX());
}

Size LeftImageButton::getVirtualRendererSize() const {
    Size title = getTitleRenderer() ? getTitleRenderer()->getContentSize() : Size();
    Size image = getNormalTextureSize();
    // A title of 60 by 20 with a picture of 30 by 40 gives 95 by 40.
    return Size(title.width + image.width + kGap, std::max(title.height, image.height));
}

void LeftImageButton::adaptRenderers() {
    // The base runs first so that the placement below has the last word on the normal picture.
    Button::adaptRenderers();
    const Size s = getContentSize();
    engine::ui::NineSliceImage* image = getRendererNormal();
    if (imageAlignment == 0) {
        image->setAnchorPoint(Vec2(0.f, 0.5f));
        image->setPosition(0.f, s.height * 0.5f);
    } else {
        image->setAnchorPoint(Vec2(1.f, 0.5f));
        image->setPosition(s.width, s.height * 0.5f);
    }
    updateTitleLocation();  // the picture has moved: the title follows it
}

void LeftImageButton::updateTitleLocation() {
    engine::Label* title = getTitleRenderer();
    if (!title) return;
    const Size s = getContentSize();
    if (imageAlignment == 0) {
        title->setAnchorPoint(Vec2(0.f, 0.5f));
        title->setPosition(getRendererNormal()->getPosition().x + imageWidth() + kGap, s.height * 0.5f);
    } else {
        title->setAnchorPoint(Vec2(1.f, 0.5f));
        // The title's right edge is anchored here: in a button 120 wide with a picture 30 wide it
        // ends at 85.
        title->setPosition(s.width - imageWidth() - kGap, s.height * 0.5f);
    }
}
