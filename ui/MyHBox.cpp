/*
 * Spreads widgets across a box's width. Adding or hugging ends in updateLayout, which computes
 * every position afresh from the current size and node count, so a box resized by other means
 * needs that call again.
 */
#include "ui/MyHBox.h"

#include <algorithm>
#include <cassert>

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

MyHBox* MyHBox::create() {
    auto* box = new MyHBox();
    box->autorelease();
    return box;
}

MyHBox::MyHBox() { setLayoutType(Type::LayoutAbsolute); }

MyHBox::~MyHBox() = default;

void MyHBox::forgetNodesThatLeft() const {
    // The list does not own its nodes, so a node that left may be gone: compare addresses with
    // the current children and never touch a node that is not one of them.
    const std::vector<engine::Node*>& children = getChildren();
    std::erase_if(nodes_, [&](Widget* n) { return std::find(children.begin(), children.end(), n) == children.end(); });
}

const std::vector<Widget*>& MyHBox::getNodes() const {
    forgetNodesThatLeft();
    return nodes_;
}

void MyHBox::addNode(Widget* widget) {
    assert(widget && "MyHBox::addNode needs a widget");
    if (!widget) return;
    addChild(widget);
    widget->setAnchorPoint(Vec2(0.5f, 0.5f));
    nodes_.push_back(widget);
    updateLayout();
}

void MyHBox::updateLayout() {
    // Must come before the count is taken: a node that left would still claim a place, and
    // touching it could reach freed memory.
    forgetNodesThatLeft();
    const Size size = getContentSize();
    const float y = size.height * 0.5f;
    const size_t n = nodes_.size();
    if (n == 0) return;
    // A lone node is centred; the loop would treat it as the first and push it to the left edge.
    if (n == 1) {
        nodes_[0]->setAnchorPoint(Vec2(0.5f, 0.5f));
        nodes_[0]->setPosition(size.width * 0.5f, y);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Widget* node = nodes_[i];
        if (i == 0) {
            node->setAnchorPoint(Vec2(0.f, 0.5f));
            node->setPosition(0.f, y);
        } else if (i == n - 1) {
            node->setAnchorPoint(Vec2(1.f, 0.5f));
            node->setPosition(size.width, y);
        } else {
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            // With four nodes in a width of 300 the step is 100, so the inner centres sit at 100
            // and 200.
            node->setPosition(size.width / float(n - 1) * float(i), y);
        }
    }
}

void MyHBox::hugContents(bool hugWidth) {
    forgetNodesThatLeft();
    float height = 0.f, width = 0.f;
    for (Widget* node : nodes_) {
        height = std::max(height, node->getContentSize().height);
        // The last node adds its spacing too: two nodes 50 wide with spacing 7 give 114.
        width += node->getContentSize().width + float(spacing);
    }
    setContentSize(Size(hugWidth ? width : getContentSize().width, height));
    // Runs after the resize because the positions derive from the new size.
    updateLayout();
    forceDoLayout();
}
