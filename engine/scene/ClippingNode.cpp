/*
 * Limits the drawing of a subtree to a world rectangle. The area comes from a stencil or a region,
 * and setting one clears the other; visit() turns it into world bounds and wraps the normal node
 * drawing in a push and pop of the renderer's clip.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

// All four corners are needed because rotation can make any of them the extreme: a 10 by 10 square
// turned by 45 degrees gives bounds about 14.1 wide.
Rect worldBounds(const AffineTransform& t, const Rect& r) {
    const Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                       t.apply({r.maxX(), r.maxY()}), t.apply({r.minX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    node->autorelease();
    return node;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
    stencil_ = stencil;
    // A null stencil leaves an existing region in force.
    if (stencil) hasRegion_ = false;
}

void ClippingNode::setClippingRegion(const Rect& rect) {
    region_ = rect;
    hasRegion_ = true;
    stencil_.reset();
}

bool ClippingNode::clipRectInWorld(Rect* out) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (stencil_) {
        *out = worldBounds(toWorld * stencil_->getNodeToParentTransform(), Rect(Vec2(), stencil_->getContentSize()));
        return true;
    }
    if (hasRegion_) {
        *out = worldBounds(toWorld, region_);
        return true;
    }
    return false;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    Rect clip;
    bool clipped = false;
    if (stencil_) {
        clip = worldBounds(toWorld * stencil_->getNodeToParentTransform(), Rect(Vec2(), stencil_->getContentSize()));
        clipped = true;
    } else if (hasRegion_) {
        clip = worldBounds(toWorld, region_);
        clipped = true;
    }
    // `clipped` is settled before the children are visited, so the pop matches this push even if
    // the stencil or region changes meanwhile.
    if (clipped) renderer.pushClipRect(clip);
    Node::visit(renderer, parentToWorld, parentDirty);
    if (clipped) renderer.popClipRect();
}

}  // namespace engine
