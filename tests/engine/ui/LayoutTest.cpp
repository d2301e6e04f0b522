/*
 * Checks where layouts place their children. The tests build trees of fixed-size boxes, give them
 * margins and an alignment where needed, lay the container out and compare the resulting
 * rectangles with hand-worked numbers. Since y grows upwards, an expected y is the container's
 * height less whatever is stacked above the box. Tests without a fixture call forceDoLayout() once
 * their children are in and reset the shared director at both ends; those on RunningLayout put the
 * layout in a live scene and let stepped frames lay it out.
 */
#include "engine/ui/Layout.h"

#include <vector>

#include "engine/director/Director.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using test::UiTestScene;
using G = LinearLayoutParameter::Gravity;
using A = RelativeLayoutParameter::Align;

// Tests pass different anchors to show that the final corner does not depend on them: the layout
// has to allow for the anchor when it sets a position.
Widget* box(Size size, Vec2 anchor = Vec2(0.5f, 0.5f)) {
    Widget* w = Widget::create();
    w->setContentSize(size);
    w->setAnchorPoint(anchor);
    return w;
}

// Margins go left, top, right, bottom: Margin(10, 5, 0, 7) puts a box 10 in and 5 down, and keeps
// 7 free below it.
void linear(Widget* w, Margin m, G gravity = G::GravityNone) {
    auto* p = LinearLayoutParameter::create();
    p->setMargin(m);
    p->setGravity(gravity);
    w->setLayoutParameter(p);
}

// The bottom-left corner of a child in its parent's space.
Vec2 corner(const Widget* w) {
    // The position would not do here, because it is the anchor's. A 100 x 40 box anchored at its
    // centre with its corner at (10, 255) has the position (60, 275).
    Rect r = w->getBoundingBox();
    return r.origin;
}

TEST(VerticalLayout, StacksChildrenTopDownThroughTheirMargins) {
    Director::getInstance().reset();
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::LayoutVertical);
    column->setContentSize(Size(200, 300));
    Widget* a = box(Size(100, 40));
    Widget* b = box(Size(50, 20), Vec2(0, 0));
    Widget* c = box(Size(200, 30), Vec2(1, 1));
    linear(a, Margin(10, 5, 0, 7));
    linear(b, Margin(0, 3, 0, 0), G::GravityRight);
    // This box is as wide as the column, so centring alone gives x = 0. The margins then move it
    // to -4, past the column's left edge, and nothing clamps it.
    linear(c, Margin(4, 1, 8, 0), G::GravityCenterHorizontal);
    column->addChild(a);
    column->addChild(b);
    column->addChild(c);
    column->forceDoLayout();
    // a: top 5 below the top, left edge at its left margin.
    EXPECT_EQ(corner(a), Vec2(10, 300 - 5 - 40));
    // b: top 3 below a's bottom less a's bottom margin; right-aligned.
    EXPECT_EQ(corner(b), Vec2(150, 255 - 7 - 3 - 20));
    // c: centred, moved by left - right margins.
    EXPECT_EQ(corner(c), Vec2(0 + 4 - 8, 225 - 1 - 30));
    Director::getInstance().reset();
}

// Margins between neighbours add up and do not collapse into the larger one. The first box spans y
// 184 to 194; the next one's top is 184 - 6 - 6 = 172, which leaves a gap of 12.
TEST(VerticalLayout, PutsCentredNeighboursTwiceTheSpacingApart) {
    Director::getInstance().reset();
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::LayoutVertical);
    column->setContentSize(Size(100, 200));
    const float s = 6.f;
    std::vector<Widget*> items;
    for (int i = 0; i < 3; ++i) {
        Widget* w = box(Size(60, 10));
        // 20 + 60 + 20 fills the width of 100, so the box ends up centred without any gravity.
        linear(w, Margin(20, s, 20, s));
        column->addChild(w);
        items.push_back(w);
    }
    column->forceDoLayout();
    for (int i = 1; i < 3; ++i) {
        Rect above = items[i - 1]->getBoundingBox(), below = items[i]->getBoundingBox();
        EXPECT_FLOAT_EQ(above.minY() - below.maxY(), 2 * s);
        EXPECT_FLOAT_EQ(below.minX(), 20);
    }
    Director::getInstance().reset();
}

// Side margins add up along the row, and gravity acts only across it. The first box ends at x =
// 20, the second spans 27 to 57 and the third starts at 58. With no gravity a box hangs from the
// top: 50 - 3 - 30 = 17.
TEST(HorizontalLayout, LinesChildrenUpLeftToRightWithGravity) {
    Director::getInstance().reset();
    Layout* row = Layout::create();
    row->setLayoutType(Layout::Type::LayoutHorizontal);
    row->setContentSize(Size(300, 50));
    Widget* a = box(Size(20, 10));
    Widget* b = box(Size(30, 20));
    Widget* c = box(Size(40, 30));
    linear(a, Margin(0, 0, 5, 0), G::GravityCenterVertical);
    linear(b, Margin(2, 0, 0, 4), G::GravityBottom);
    linear(c, Margin(1, 3, 0, 0));
    for (Widget* w : {a, b, c}) row->addChild(w);
    row->forceDoLayout();
    EXPECT_EQ(corner(a), Vec2(0, 20));
    EXPECT_EQ(corner(b), Vec2(20 + 5 + 2, 4));
    EXPECT_EQ(corner(c), Vec2(57 + 1, 50 - 3 - 30));
    Director::getInstance().reset();
}

// Margins count only along an axis where the child is held to an edge, so centring ignores them: x
// = (200 - 20) / 2 = 90. The sibling covers (80, 40) to (120, 60). Above it and left-aligned gives
// (80 + 1, 60 + 4) = (81, 64); left of it and top-aligned gives (80 - 3 - 20, 60 - 2 - 10) = (57,
// 48).
TEST(RelativeLayout, AlignsToTheParentAndToNamedSiblings) {
    Director::getInstance().reset();
    struct Case {
        A align;
        Vec2 corner;  // expected bottom-left of a 20 x 10 child with margins (1, 2, 3, 4)
    };
    // Parent 200 x 100. The sibling "anchor" is 40 x 20 centred: corner (80, 40).
    const Case cases[] = {
        {A::ParentTopLeft, {1, 88}},
        {A::ParentTopCenterHorizontal, {90, 88}},
        {A::ParentTopRight, {177, 88}},
        {A::ParentLeftCenterVertical, {1, 45}},
        {A::CenterInParent, {90, 45}},
        {A::ParentRightCenterVertical, {177, 45}},
        {A::ParentLeftBottom, {1, 4}},
        {A::ParentBottomCenterHorizontal, {90, 4}},
        {A::ParentRightBottom, {177, 4}},
        {A::LocationAboveLeftAlign, {81, 64}},
        {A::LocationAboveCenter, {90, 64}},
        {A::LocationAboveRightAlign, {97, 64}},
        {A::LocationLeftOfTopAlign, {57, 48}},
        {A::LocationLeftOfCenter, {57, 45}},
        {A::LocationLeftOfBottomAlign, {57, 44}},
        {A::LocationRightOfTopAlign, {121, 48}},
        {A::LocationRightOfCenter, {121, 45}},
        {A::LocationRightOfBottomAlign, {121, 44}},
        {A::LocationBelowLeftAlign, {81, 28}},
        {A::LocationBelowCenter, {90, 28}},
        {A::LocationBelowRightAlign, {97, 28}},
    };
    for (const Case& c : cases) {
        // Names the alignment by its number when a check in the loop fails, since the cases share
        // the same lines.
        SCOPED_TRACE(int(c.align));
        Layout* parent = Layout::create();
        parent->setLayoutType(Layout::Type::LayoutRelative);
        parent->setContentSize(Size(200, 100));
        // The dependent child comes first, so it has to wait for its sibling.
        Widget* child = box(Size(20, 10));
        auto* p = RelativeLayoutParameter::create();
        p->setAlign(c.align);
        p->setMargin(Margin(1, 2, 3, 4));
        // Set for the parent alignments too, where it must make no difference to the result.
        p->setRelativeToWidgetName("anchor");
        child->setLayoutParameter(p);
        parent->addChild(child);
        Widget* anchor = box(Size(40, 20), Vec2(0, 0));
        auto* q = RelativeLayoutParameter::create();
        q->setAlign(A::CenterInParent);
        // This is the name the child refers to. The link goes by the layout parameters, so the
        // sibling can be added after the child that needs it.
        q->setRelativeName("anchor");
        anchor->setLayoutParameter(q);
        parent->addChild(anchor);
        parent->forceDoLayout();
        EXPECT_EQ(corner(anchor), Vec2(80, 40));
        EXPECT_EQ(corner(child), c.corner);
    }
    Director::getInstance().reset();
}

// Gives these tests a scene that the director is running, so that stepping a frame reaches the
// layout.
class RunningLayout : public UiTestScene {};

TEST_F(RunningLayout, LaysOutAgainWhenChildrenChangeWithoutBeingAsked) {
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::LayoutVertical);
    column->setContentSize(Size(100, 100));
    scene->addChild(column);
    Widget* a = box(Size(100, 30));
    Widget* b = box(Size(100, 30));
    // Neither box has a layout parameter, so they stack with no margins: the second one's top is
    // 100 less the height of the first.
    column->addChild(a);
    column->addChild(b);
    step();  // no renderer: the frame's update lays the column out
    EXPECT_FLOAT_EQ(b->getBoundingBox().maxY(), 70);
    // No layout call follows. The resize itself has to mark the column, so that the next frame
    // moves the second box down to 100 - 50 = 50.
    a->setContentSize(Size(100, 50));
    step();
    EXPECT_FLOAT_EQ(b->getBoundingBox().maxY(), 50);
    a->removeFromParent();
    step();
    EXPECT_FLOAT_EQ(b->getBoundingBox().maxY(), 100);
}

TEST_F(RunningLayout, LeavesNonWidgetChildrenWhereTheirOwnerPutThem) {
    Layout* column = Layout::create();
    column->setLayoutType(Layout::Type::LayoutVertical);
    column->setContentSize(Size(100, 100));
    Node* plain = Node::create();
    plain->setPosition(7, 9);
    column->addChild(plain);
    // Gives the layout a widget to place, so the check covers a pass that has work to do.
    column->addChild(box(Size(10, 10)));
    scene->addChild(column);
    step();
    EXPECT_EQ(plain->getPosition(), Vec2(7, 9));
}

}  // namespace
}  // namespace engine::ui
