/*
 * Keeps the fill in the node's own colour and opacity, so that tweens and cascading parents affect
 * it, and fills the content rectangle with the displayed values on each draw.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(Color4B color) {
    Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = new LayerColor(color, Size(width, height));
    layer->autorelease();
    return layer;
}

LayerColor::LayerColor(Color4B color, Size size) {
    // Replaces the win size that the Layer constructor has already set.
    setContentSize(size);
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

LayerColor::~LayerColor() = default;

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.fillRect(nodeToWorld, getContentSize(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
