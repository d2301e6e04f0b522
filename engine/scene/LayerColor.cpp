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
    setContentSize(size);
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

LayerColor::~LayerColor() = default;

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    Size s = getContentSize();
    Color4B c(getDisplayedColor(), alpha);
    Vertex quad[4] = {
        {nodeToWorld.apply({0.f, 0.f}), c, {0.f, 1.f}},
        {nodeToWorld.apply({s.width, 0.f}), c, {1.f, 1.f}},
        {nodeToWorld.apply({s.width, s.height}), c, {1.f, 0.f}},
        {nodeToWorld.apply({0.f, s.height}), c, {0.f, 0.f}},
    };
    renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
