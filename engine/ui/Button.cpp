/*
 * Keeps three picture children stacked at the centre, shows one of them at a time, and adds a
 * title label when first needed. Picture loads and changes to the title's text, font or outline go
 * through pictureChanged, which settles size, layout and visibility in that order. Press and
 * enable changes arrive at showState, which picks the picture and decides on the zoom. It alone
 * changes zoomed_, which the layout methods read to scale pictures and title.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine::ui {

Button* Button::create() {
    auto* button = new Button();
    button->autorelease();
    return button;
}

// The button is returned even when no picture loads, so a null check does not reveal a missing
// image.
Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::Button()
    : normal_(NineSliceImage::create()), pressed_(NineSliceImage::create()), disabled_(NineSliceImage::create()) {
    // All three nodes exist from the start, even without an image, so the other methods use them
    // without null checks.
    for (NineSliceImage* picture : {normal_, pressed_, disabled_}) {
        picture->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(picture, -2);
    }
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
    showState();
}

Button::~Button() = default;

// [SECTION] Pictures

bool Button::load(NineSliceImage* picture, const std::string& name, TextureResType type) {
    if (!loadPicture(picture, name, type, "Button")) return false;
    picture->setScale9Enabled(scale9_);
    pictureChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    if (!normal.empty()) loadTextureNormal(normal, type);
    if (!pressed.empty()) loadTexturePressed(pressed, type);
    if (!disabled.empty()) loadTextureDisabled(disabled, type);
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) { return load(normal_, name, type); }
bool Button::loadTexturePressed(const std::string& name, TextureResType type) { return load(pressed_, name, type); }
bool Button::loadTextureDisabled(const std::string& name, TextureResType type) { return load(disabled_, name, type); }

// The order matters: fitting reads the content size, so that is updated first. showState comes
// last because a newly loaded picture can change which one is visible or end the zoom.
void Button::pictureChanged() {
    updateContentSizeWithVirtualRenderer();
    adaptRenderers();
    showState();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (NineSliceImage* picture : {normal_, pressed_, disabled_}) picture->setScale9Enabled(enabled);
    sizeForScale9(enabled);
}

void Button::setCapInsets(const Rect& insets) {
    for (NineSliceImage* picture : {normal_, pressed_, disabled_}) picture->setCapInsets(insets);
}

// Pressed and disabled pictures have no say in the natural size, so a state change does not resize
// the button.
Size Button::getVirtualRendererSize() const {
    if (normal_->hasPicture()) return normal_->getNaturalSize();
    if (title_) return title_->getContentSize();
    return Size();
}

// [SECTION] Title

Label* Button::ensureTitle() {
    // Font and colour set earlier are kept in fields and applied here.
    if (!title_) {
        title_ = Label::createWithTTF("", titleFontName_, titleFontSize_);
        title_->setColor(titleColor_);
        addChild(title_, 1);
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never made does not create a label.
    if (!title_ && text.empty()) return;
    ensureTitle()->setString(text);
    pictureChanged();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

// Colour does not affect size, so no new layout is needed.
void Button::setTitleColor(Color3B color) {
    titleColor_ = color;
    ensureTitle()->setColor(color);
}

void Button::setTitleFontSize(float points) {
    titleFontSize_ = std::max(0.f, points);
    ensureTitle()->setFontSize(titleFontSize_);
    pictureChanged();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFontName_ = fontName;
    ensureTitle()->setFontFile(fontName);
    pictureChanged();
}

void Button::enableTitleOutline(Color4B color, float width) {
    ensureTitle()->enableOutline(color, width);
    pictureChanged();
}

void Button::setTitleScaleToFit(bool on, float padding) {
    scaleTitleToFit_ = on;
    titlePadding_ = std::max(0.f, padding);
    updateTitleLocation();
}

// [SECTION] Layout of the renderers

void Button::adaptPicture(NineSliceImage* picture) {
    Size s = getContentSize();
    float zoom = zoomed_ ? 1.f + zoomScale_ : 1.f;
    picture->setPosition(s.width * 0.5f, s.height * 0.5f);
    // With nine-slice, or with no image, the node takes the button's size itself and its scale
    // carries only the zoom.
    if (scale9_ || !picture->hasPicture()) {
        picture->setContentSize(s);
        picture->setScale(zoom);
        return;
    }
    Size natural = picture->getNaturalSize();
    // Otherwise the node keeps its natural size and is stretched by scale: a picture 100 wide on a
    // button 200 wide gets 2, or 2.2 with the default zoom. An empty natural size takes the first
    // branch, which avoids dividing by zero.
    picture->setContentSize(natural);
    if (isIgnoreContentAdaptWithSize() || natural.width <= 0.f || natural.height <= 0.f) {
        picture->setScale(zoom);
    } else {
        picture->setScaleX(s.width / natural.width * zoom);
        picture->setScaleY(s.height / natural.height * zoom);
    }
}

void Button::adaptRenderers() {
    adaptPicture(normal_);
    adaptPicture(pressed_);
    adaptPicture(disabled_);
    updateTitleLocation();
}

void Button::updateTitleLocation() {
    if (!title_) return;
    Size s = getContentSize();
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    title_->setPosition(s.width * 0.5f, s.height * 0.5f);
    float scale = 1.f;
    Size t = title_->getContentSize();
    if (scaleTitleToFit_ && t.width > 0.f && t.height > 0.f) {
        // Padding is taken from the width only. With width 100, padding 4 and a title 184 wide,
        // room is 92 and the scale 0.5, if the height allows it. The 1 in the list stops a small
        // title from growing.
        float room = std::max(0.f, s.width - 2.f * titlePadding_);
        scale = std::min({1.f, room / t.width, s.height / t.height});
    }
    title_->setScale(scale * (zoomed_ ? 1.f + zoomScale_ : 1.f));
}

// [SECTION] States

void Button::showState() {
    // Being disabled or not bright outranks a highlight, so such a button shows neither the
    // pressed picture nor the zoom.
    bool disabled = !isEnabled() || !isBright();
    bool pressed = !disabled && isHighlighted();
    bool showPressed = pressed && pressed_->hasPicture();
    bool showDisabled = disabled && disabled_->hasPicture();
    normal_->setVisible(!showPressed && !showDisabled);
    pressed_->setVisible(showPressed);
    disabled_->setVisible(showDisabled);
    bool zoom = pressed && !pressed_->hasPicture() && zoomOnPress_;
    // Layout is repeated only when the zoom starts or ends; adaptRenderers does not call back into
    // showState, so this cannot loop.
    if (zoom != zoomed_) {
        zoomed_ = zoom;
        adaptRenderers();
    }
}

// All three handlers do the same because showState reads the widget's current flags, not which
// handler ran.
void Button::onPressStateChangedToNormal() { showState(); }
void Button::onPressStateChangedToPressed() { showState(); }
void Button::onPressStateChangedToDisabled() { showState(); }

}  // namespace engine::ui
