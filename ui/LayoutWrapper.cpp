/*
 * Holds plain nodes inside a widget and sizes itself to them. A separate list records the nodes
 * given to addNode, and it is checked against the real children whenever it is read.
 */
#include "ui/LayoutWrapper.h"

#include <algorithm>
#include <cassert>

using engine::Node;
using engine::Size;
using engine::Vec2;

LayoutWrapper* LayoutWrapper::create() {
    auto* wrapper = new LayoutWrapper();
    wrapper->autorelease();
    return wrapper;
}

LayoutWrapper::LayoutWrapper() { setLayoutType(Type::LayoutAbsolute); }

LayoutWrapper::~LayoutWrapper() = default;

const std::vector<Node*>& LayoutWrapper::getNodes() const {
    // Addresses only: a node that left may be gone already.
    const std::vector<Node*>& children = getChildren();
    // The list is mutable so that this const getter can prune it.
    std::erase_if(nodes_, [&](Node* n) { return std::find(children.begin(), children.end(), n) == children.end(); });
    return nodes_;
}

void LayoutWrapper::addNode(Node* node) {
    assert(node && "LayoutWrapper::addNode needs a node");
    if (!node) return;
    addChild(node);
    node->setAnchorPoint(Vec2(0.f, 0.f));
    node->setPosition(0.f, 0.f);
    nodes_.push_back(node);
}

void LayoutWrapper::hugContents() {
    // Node positions are not counted: nodes of 40 by 10 and 20 by 30 give 40 by 30, and no nodes
    // give zero.
    float width = 0.f, height = 0.f;
    for (Node* node : getNodes()) {
        width = std::max(width, node->getContentSize().width);
        height = std::max(height, node->getContentSize().height);
    }
    setContentSize(Size(width, height));
    forceDoLayout();
}
