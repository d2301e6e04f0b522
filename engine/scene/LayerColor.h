#pragma once
// A layer filled with one flat colour over its content rectangle. The colour's alpha becomes
// the layer's opacity (so tweening the opacity fades the fill); drawn colour = displayed colour
// with displayed opacity, straight alpha.

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // An autoreleased transparent black layer of the win size.
    static LayerColor* create();
    // An autoreleased layer of `color` (alpha = opacity) covering the win size.
    static LayerColor* create(Color4B color);
    // An autoreleased layer of `color` with the given size in points.
    static LayerColor* create(Color4B color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor(Color4B color, Size size);
    ~LayerColor() override;
};

}  // namespace engine
