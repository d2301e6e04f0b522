/*
 * Lays text out as soon as a setter changes it and leaves rasterising to the next draw. relayout()
 * turns the text, style and box settings into layout_ and the content size, and drops the textures
 * made for the previous layout. draw() renders new ones when they are missing or the screen scale
 * has changed, then submits the outline and the fill as tinted quads. Colours and vertical
 * alignment are read only while drawing, so changing them costs no layout.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    style_.fontSize = 12.f;
}

Label::~Label() = default;

Label* Label::create() {
    auto* label = new Label();
    label->autorelease();
    label->relayout();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment h, TextVAlignment v) {
    // The fields are written directly rather than through the setters, so the text is laid out
    // once instead of once per property.
    auto* label = new Label();
    label->autorelease();
    label->text_ = text;
    label->style_.fontFile = fontFile;
    label->style_.fontSize = fontSize;
    label->style_.hAlign = h;
    label->vAlign_ = v;
    label->dimensions_ = dimensions;
    label->relayout();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string&, float fontSize, Size dimensions,
                                   TextHAlignment h, TextVAlignment v) {
    return createWithTTF(text, std::string(), fontSize, dimensions, h, v);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == style_.fontFile) return;
    style_.fontFile = fontFile;
    relayout();
}

void Label::setFontSize(float points) {
    if (points == style_.fontSize) return;
    style_.fontSize = points;
    relayout();
}

void Label::enableOutline(Color4B color, float width) {
    // Stored before the width test, so a change of colour alone takes effect at the next draw
    // without a new layout.
    outlineColor_ = color;
    if (width == style_.outline) return;
    style_.outline = std::max(0.f, width);
    relayout();
}

void Label::disableOutline() { enableOutline(outlineColor_, 0.f); }

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == style_.hAlign) return;
    style_.hAlign = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) { vAlign_ = alignment; }

void Label::setDimensions(float width, float height) {
    // Clamped before the comparison, so a negative size counts as 0 (free) and repeating it causes
    // no new layout.
    Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineHeight(float points) {
    points = std::max(0.f, points);
    if (points == style_.lineHeight) return;
    style_.lineHeight = points;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    if (breakWithoutSpace == style_.breakWithoutSpace) return;
    style_.breakWithoutSpace = breakWithoutSpace;
    relayout();
}

void Label::relayout() {
    const float stroke = style_.outline;
    if (dimensions_.width > 0) {
        // The stroke needs room on both sides: a width of 100 with an outline of 3 leaves 94 for
        // the glyphs.
        style_.boxWidth = std::max(0.f, dimensions_.width - 2 * stroke);
        style_.maxLineWidth = style_.boxWidth;
    } else {
        style_.boxWidth = 0.f;
        // maxLineWidth_ counts only while the width is free; a fixed width overrides it but does
        // not erase it.
        style_.maxLineWidth = maxLineWidth_;
    }
    layout_ = TextRenderer::getInstance().layout(text_, style_);
    // An empty fill is what makes draw() render again; without this reset it would show the
    // previous text.
    rendered_ = RenderedText();
    Size size = layout_.size;
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || layout_.lines.empty()) return;
    // The floor keeps the divisions by scale below finite.
    const float scale = std::max(renderer.mapping().scale, 0.01f);
    if (!rendered_.fill || rendered_.scale != scale) {
        rendered_ = TextRenderer::getInstance().render(text_, style_, layout_, scale);
        if (!rendered_.fill) return;
    }

    // The block hangs from the top of the content box, or is centred or sits at its bottom.
    const Size content = getContentSize();
    const float blockHeight = layout_.size.height;
    // With a content height of 100 and a block of 40, top is 100 for the top, 70 for the centre
    // and 40 for the bottom.
    float top = content.height;
    if (vAlign_ == TextVAlignment::VAlignCenter) top = (content.height + blockHeight) * 0.5f;
    else if (vAlign_ == TextVAlignment::VAlignBottom) top = blockHeight;
    // Texture pixels go back to points: 200 pixels at scale 2 cover 100 points.
    const float w = float(rendered_.fill->pixelWidth()) / scale;
    const float h = float(rendered_.fill->pixelHeight()) / scale;
    // A fixed width starts the block at the left edge. With a free width this is 0 too, unless
    // someone has set the content size from outside; then the block is centred.
    const float x0 = (content.width - layout_.size.width) * 0.5f * (dimensions_.width > 0 ? 0.f : 1.f);
    const Vec2 corners[4] = {{x0, top - h}, {x0 + w, top - h}, {x0 + w, top}, {x0, top}};
    // Points run upwards and texture rows downwards, so the bottom corners take v = 1.
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

    auto tinted = [&](Color4B c) {
        Color3B node = getDisplayedColor();
        return Color4B(uint8_t(c.r * node.r / 255), uint8_t(c.g * node.g / 255), uint8_t(c.b * node.b / 255),
                       uint8_t(c.a * opacity / 255));
    };
    auto quad = [&](const Texture* texture, Color4B c) {
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {nodeToWorld.apply(corners[i]), c, kUv[i]};
        renderer.drawQuad(texture, v);
    };
    // The outline goes first so that the fill covers its inner part. Both use the same corners,
    // taken from the fill's size.
    if (rendered_.outline && outlineColor_.a > 0) quad(rendered_.outline.get(), tinted(outlineColor_));
    quad(rendered_.fill.get(), tinted(textColor_));
}

}  // namespace engine
