#pragma once
// A parent for many sprites cut from one texture. The renderer already batches consecutive
// draws of one texture, so this node only holds the texture (for the children to share) and
// otherwise draws its children like any node.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    // Null when the image cannot be loaded. `capacity` is a hint for the expected child count.
    static SpriteBatchNode* create(const std::string& imageFile, int capacity = 29);
    Texture* getTexture() const { return texture_.get(); }

protected:
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
