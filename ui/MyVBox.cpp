#include "ui/MyVBox.h"

#include <algorithm>
#include <cassert>

#include "engine/ui/LayoutParameter.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::Widget;

MyVBox* MyVBox::create() {
    auto* box = new MyVBox();
    box->autorelease();
    return box;
}

MyVBox::MyVBox() { setLayoutType(Type::LayoutVertical); }

MyVBox::~MyVBox() = default;

// [SECTION] Adding and removing

void MyVBox::addNode(Widget* widget) {
    assert(widget && "MyVBox::addNode needs a widget");
    if (!widget) return;
    addChild(widget);
    nodes_.emplace_back(widget);
    updateLayout();
}

void MyVBox::addNode(Widget* widget, int nodeAlignment, float topMargin, float bottomMargin) {
    assert(widget && "MyVBox::addNode needs a widget");
    if (!widget) return;
    addChild(widget);
    nodes_.emplace_back(widget);
    placements_.push_back({nodeAlignment, topMargin, bottomMargin});
    updateLayout();
}

void MyVBox::readdNodesInListOrder() {
    // Children that are not in the list go for good; listed ones come straight back, so they keep
    // their actions and timers (no cleanup).
    std::vector<RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (const RefPtr<engine::Node>& child : children) {
        bool listed = std::any_of(nodes_.begin(), nodes_.end(),
                                  [&](const RefPtr<Widget>& n) { return n.get() == child.get(); });
        removeChild(child.get(), !listed);
    }
    for (const RefPtr<Widget>& node : nodes_) addChild(node.get());
}

void MyVBox::insertNodeAtIndex(Widget* widget, size_t index) {
    assert(widget && "MyVBox::insertNodeAtIndex needs a widget");
    if (!widget) return;
    index = std::min(index, nodes_.size());
    nodes_.insert(nodes_.begin() + std::ptrdiff_t(index), RefPtr<Widget>(widget));
    readdNodesInListOrder();
    updateLayout();
}

size_t MyVBox::indexOfTag(int tag) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i]->getTag() == tag) return i;
    return nodes_.size();
}

void MyVBox::insertNodeAfterNodeWithTag(Widget* widget, int tag) {
    size_t i = indexOfTag(tag);
    insertNodeAtIndex(widget, i == nodes_.size() ? i : i + 1);
}

void MyVBox::insertNodeBeforeNodeWithTag(Widget* widget, int tag) { insertNodeAtIndex(widget, indexOfTag(tag)); }

void MyVBox::removeNodeWithTag(int tag) {
    size_t i = indexOfTag(tag);
    if (i == nodes_.size()) return;
    RefPtr<Widget> node = nodes_[i];
    node->removeFromParent();
    nodes_.erase(nodes_.begin() + std::ptrdiff_t(i));
    // The placements follow the nodes by position: drop this node's, or every later node would
    // take its neighbour's margins.
    if (i < placements_.size()) placements_.erase(placements_.begin() + std::ptrdiff_t(i));
}

// [SECTION] Laying out

Margin MyVBox::marginFor(size_t index, float nodeWidth) const {
    float width = getContentSize().width;
    switch (alignment) {
        case AlignmentCenter:
            if (nodeWidth >= width) return Margin(0.f, spacing, 0.f, 0.f);
            {
                float side = (width - nodeWidth) * 0.5f;
                float top = spacing + (index == 0 ? firstTopMargin : 0.f);
                return Margin(side, top, side, spacing);
            }
        case AlignmentLeft: return Margin(0.f, spacing, 0.f, 0.f);
        case AlignmentRight: return Margin(std::max(0.f, width - nodeWidth), spacing, 0.f, 0.f);
        default: return Margin();
    }
}

void MyVBox::updateLayout() {
    const float width = getContentSize().width;
    if (!placements_.empty()) {
        assert(placements_.size() >= nodes_.size() &&
               "a MyVBox takes all of its nodes with addNode(widget, alignment, top, bottom) or none");
        for (size_t i = 0; i < nodes_.size(); ++i) {
            Widget* node = nodes_[i].get();
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            float side = (width - node->getContentSize().width) * 0.5f;
            Margin m(side, 0.f, side, 0.f);
            if (i < placements_.size()) {
                m.top = placements_[i].topMargin;
                m.bottom = placements_[i].bottomMargin;
            }
            auto* parameter = LinearLayoutParameter::create();
            parameter->setMargin(m);
            node->setLayoutParameter(parameter);
            node->updateSizeAndPosition();
        }
        return;
    }
    dropNodesThatLeft();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Widget* node = nodes_[i].get();
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        auto* parameter = LinearLayoutParameter::create();
        parameter->setMargin(marginFor(i, node->getContentSize().width));
        node->setLayoutParameter(parameter);
        node->updateSizeAndPosition();
    }
}

void MyVBox::dropNodesThatLeft() {
    // Placed nodes keep their places by position in the list, so only unplaced ones are dropped.
    if (!placements_.empty()) return;
    std::erase_if(nodes_, [this](const RefPtr<Widget>& n) { return n->getParent() != this; });
}

void MyVBox::hugContents() {
    // Before the widest node is looked for: a node that left must not widen the box.
    dropNodesThatLeft();
    float width = 0.f;
    for (const RefPtr<Widget>& node : nodes_) width = std::max(width, node->getContentSize().width);
    // Margins depend on the box's width, so they are computed for the new width before the
    // heights are added up: the box then always holds its nodes exactly.
    setContentSize(Size(width, getContentSize().height));
    updateLayout();
    float height = 0.f;
    for (const RefPtr<Widget>& node : nodes_) {
        const engine::ui::LayoutParameter* p = node->getLayoutParameter();
        Margin m = p ? p->getMargin() : Margin();
        height += node->getContentSize().height + m.top + m.bottom;
    }
    setContentSize(Size(width, height));
    updateLayout();
    forceDoLayout();
}
