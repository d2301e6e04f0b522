/*
 * Takes the image from the texture cache and stores it in an autoreleased node, creating no node
 * when the image cannot be loaded.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, int) {
    Texture* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) return nullptr;
    auto* node = new SpriteBatchNode();
    node->autorelease();
    node->texture_ = texture;
    return node;
}

SpriteBatchNode::~SpriteBatchNode() = default;

}  // namespace engine
