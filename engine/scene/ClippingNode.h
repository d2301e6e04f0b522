#pragma once
// A node that draws its children only inside a clipping area: the content box of its stencil
// node (in the stencil's own space, so the stencil's position and size place it), or a rectangle
// in this node's space. The stencil itself is not drawn. The area is clipped as the axis-aligned
// world rectangle around it, which is exact for unrotated boards and panels. Without a stencil
// or rectangle nothing is clipped.

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // Clips to `stencil`'s content box (the node is retained and transformed with this node).
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Clips to `rect` in this node's space instead of a stencil.
    void setClippingRegion(const Rect& rect);
    // The clipping area in world space (design points) as the tree places it now; false (and
    // `out` untouched) when nothing clips.
    bool clipRectInWorld(Rect* out) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    RefPtr<Node> stencil_;
    Rect region_;
    bool hasRegion_ = false;
};

}  // namespace engine
