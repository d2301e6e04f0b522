/*
 * Gives a new layer the director's win size, read once in the constructor.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer() { setContentSize(Director::getInstance().getWinSize()); }

Layer::~Layer() = default;

}  // namespace engine
