/*
 * Checks the vertical box through the margins it gives its nodes and the positions that follow
 * from them. Adding, inserting or removing a node changes the box's list, and updateLayout,
 * forceDoLayout or hugContents then turns that list into margins and places. The margins depend on
 * the box's width, so hugging, which changes the width, also changes them. Nodes that leave
 * through removeFromParent are dropped from the list at the next layout or hug, and several tests
 * rely on that order of calls.
 */
#include "ui/MyVBox.h"

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/Utilities.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Margin;
using engine::ui::Widget;
using ui_test::UiSceneTest;

// The tag identifies a block in the order checks; tests that compare only geometry leave it at -1.
Widget* block(float w, float h, int tag = -1) {
    Widget* widget = Utilities::emptyWidgetWithSize(Size(w, h));
    widget->setTag(tag);
    return widget;
}

// A node without a layout parameter yields -1 on all sides, which differs from every margin
// expected here, so a missing parameter fails the comparison instead of passing as zero.
Margin marginOf(const Widget* w) {
    return w->getLayoutParameter() ? w->getLayoutParameter()->getMargin() : Margin(-1, -1, -1, -1);
}

// World y grows upwards, so the top edge lies above the anchor by the part of the height that the
// anchor leaves over: height 10 with anchor 0.5 adds 5.
float topOf(const Widget* w) { return w->getPosition().y + w->getContentSize().height * (1.f - w->getAnchorPoint().y); }
float bottomOf(const Widget* w) { return w->getPosition().y - w->getContentSize().height * w->getAnchorPoint().y; }

std::vector<int> tagsOf(const MyVBox* box) {
    std::vector<int> tags;
    for (const auto& node : box->getNodes()) tags.push_back(node->getTag());
    return tags;
}

// Reads the scene graph's own child list, which has to agree with the box's node list after
// inserting and removing.
std::vector<int> childTagsOf(const MyVBox* box) {
    std::vector<int> tags;
    for (const engine::Node* child : box->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// The settings are made before any node is added, so that they already hold when addNode works out
// a node's margins.
class MyVBoxLayout : public UiSceneTest {
protected:
    // A box 100 points wide and tall in the running scene.
    MyVBox* makeBox(int alignment, float spacing, float firstTopMargin = 0.f) {
        MyVBox* box = MyVBox::create();
        box->alignment = alignment;
        box->spacing = spacing;
        box->firstTopMargin = firstTopMargin;
        box->setContentSize(Size(100, 100));
        scene->addChild(box);
        return box;
    }
};

TEST_F(MyVBoxLayout, GivesEachAlignmentItsMarginsAndPlacesNodesTopDown) {
    struct Case {
        int alignment;
        Margin first, second;  // for a 60 × 10 node, then a 40 × 20 node, spacing 4
        float firstX, secondX;
        float secondTop;
    };
    // Margins run left, top, right, bottom. Centred, the 60-wide node gets (100 - 60) / 2 = 20 on
    // both sides and the spacing above and below, so the second top is 100 - 4 - 10 - 4 - 4 = 78.
    // Left and right put the spacing only above, giving 100 - 4 - 10 - 4 = 82. Right-aligned, the
    // left margin is 100 - 60 = 40 and the centre 40 + 30 = 70. The unknown alignment 7 gives no
    // margins at all, so nodes stack from the top left without gaps.
    const Case cases[] = {
        {MyVBox::AlignmentLeft, {0, 4, 0, 0}, {0, 4, 0, 0}, 30, 20, 82},
        {MyVBox::AlignmentCenter, {20, 4, 20, 4}, {30, 4, 30, 4}, 50, 50, 78},
        {MyVBox::AlignmentRight, {40, 4, 0, 0}, {60, 4, 0, 0}, 70, 80, 82},
        {7, {0, 0, 0, 0}, {0, 0, 0, 0}, 30, 20, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        MyVBox* box = makeBox(c.alignment, 4);
        Widget* a = block(60, 10);
        Widget* b = block(40, 20);
        box->addNode(a);
        box->addNode(b);
        box->forceDoLayout();
        EXPECT_EQ(marginOf(a), c.first);
        EXPECT_EQ(marginOf(b), c.second);
        EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(a->getPosition().x, c.firstX);
        EXPECT_FLOAT_EQ(b->getPosition().x, c.secondX);
        EXPECT_FLOAT_EQ(topOf(a), 100 - c.first.top);
        EXPECT_FLOAT_EQ(topOf(b), c.secondTop);
        box->removeFromParent();
    }
}

TEST_F(MyVBoxLayout, GivesTheFirstTopMarginOnlyToAFirstNodeNarrowerThanTheBox) {
    MyVBox* narrow = makeBox(MyVBox::AlignmentCenter, 0, 20);
    Widget* title = block(60, 10);
    narrow->addNode(title);
    narrow->addNode(block(30, 10));
    // The top is the spacing of 0 plus the extra 20; the sides are (100 - 60) / 2.
    EXPECT_EQ(marginOf(title), Margin(20, 20, 20, 0));
    EXPECT_EQ(marginOf(narrow->getNodes()[1].get()), Margin(35, 0, 35, 0)) << "the extra is for the first node only";

    MyVBox* wide = makeBox(MyVBox::AlignmentCenter, 0, 20);
    Widget* full = block(100, 10);
    wide->addNode(full);
    EXPECT_EQ(marginOf(full), Margin(0, 0, 0, 0)) << "a node as wide as the box gets no left margin and no extra";
}

TEST_F(MyVBoxLayout, HugsItsNodesExactly) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 4);
    Widget* a = block(60, 10);
    Widget* b = block(40, 20);
    box->addNode(a);
    box->addNode(b);
    // The width becomes that of the widest node, and margins are worked out again for it before
    // the height is final.
    box->hugContents();
    // At the hugged width of 60 the first node fills the box and the second is centred.
    EXPECT_EQ(box->getContentSize(), Size(60, 10 + 4 + 20 + 4 + 4));
    // A node that fills the width loses its bottom margin too, so the height adds up as 4 + 10 for
    // a and 4 + 20 + 4 for b, 42 in all.
    EXPECT_EQ(marginOf(a), Margin(0, 4, 0, 0));
    EXPECT_EQ(marginOf(b), Margin(10, 4, 10, 4));
    EXPECT_FLOAT_EQ(topOf(a), box->getContentSize().height - 4);
    EXPECT_FLOAT_EQ(bottomOf(b) - marginOf(b).bottom, 0.f) << "the last node ends at the box's bottom edge";
    EXPECT_FALSE(box->isLayoutDirty()) << "hugging places the nodes at once";
}

TEST_F(MyVBoxLayout, HugsToNothingWhenEmpty) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 4, 20);
    box->hugContents();
    EXPECT_EQ(box->getContentSize(), Size(0, 0));
}

TEST_F(MyVBoxLayout, HugsOnlyTheNodesStillInIt) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 4, 20);
    Widget* wide = block(90, 30);
    Widget* b = block(40, 10);
    Widget* c = block(20, 10);
    box->addNode(wide);
    box->addNode(b);
    box->addNode(c);
    // The node leaves without the box's own removal method being called, so hugContents has to
    // notice it by itself.
    wide->removeFromParent();
    box->hugContents();
    // The node that left counts for neither the width nor the height.
    EXPECT_EQ(box->getContentSize(), Size(40, 10 + 4 + 10 + 4 + 4));
    // The box has a first top margin of 20, but at the hugged width of 40 this node fills the box
    // and so gets only the spacing.
    EXPECT_EQ(marginOf(b), Margin(0, 4, 0, 0));
    EXPECT_EQ(marginOf(c), Margin(10, 4, 10, 4));

    MyVBox* titled = makeBox(MyVBox::AlignmentCenter, 0, 20);
    Widget* gone = block(30, 10);
    Widget* first = block(30, 10);
    titled->addNode(gone);
    titled->addNode(first);
    // With the former first node gone, the next layout must pick the first node again and hand it
    // the extra.
    gone->removeFromParent();
    titled->updateLayout();
    EXPECT_EQ(marginOf(first), Margin(35, 20, 35, 0)) << "the first node still in the box gets the extra";
}

TEST_F(MyVBoxLayout, InsertsByIndexAndTagAndStacksInListOrder) {
    struct Case {
        const char* what;
        // Selects the insertion method in the switch below; the key is then an index or a tag. An
        // index past the end and a tag that isn't found both append.
        int insertedWhere;  // 0: index, 1: after tag, 2: before tag
        int key;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"at index 1", 0, 1, {1, 9, 2, 3}},
        {"past the end", 0, 99, {1, 2, 3, 9}},
        {"after a known tag", 1, 2, {1, 2, 9, 3}},
        {"after an unknown tag", 1, 42, {1, 2, 3, 9}},
        {"before a known tag", 2, 1, {9, 1, 2, 3}},
        {"before an unknown tag", 2, 42, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyVBox* box = makeBox(MyVBox::AlignmentCenter, 0);
        for (int tag : {1, 2, 3}) box->addNode(block(10, 10, tag));
        Widget* inserted = block(10, 10, 9);
        switch (c.insertedWhere) {
            case 0: box->insertNodeAtIndex(inserted, size_t(c.key)); break;
            case 1: box->insertNodeAfterNodeWithTag(inserted, c.key); break;
            default: box->insertNodeBeforeNodeWithTag(inserted, c.key); break;
        }
        EXPECT_EQ(tagsOf(box), c.expected);
        EXPECT_EQ(childTagsOf(box), c.expected) << "children are re-added in list order";
        box->forceDoLayout();
        // Starts at 1 because each node is compared with the one before it.
        for (size_t i = 1; i < box->getNodes().size(); ++i)
            EXPECT_GT(topOf(box->getNodes()[i - 1].get()), topOf(box->getNodes()[i].get())) << "stacked in list order";
        box->removeFromParent();
    }
}

TEST_F(MyVBoxLayout, InsertingKeepsTheActionsOfTheNodesAlreadyIn) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 0);
    Widget* busy = block(10, 10, 1);
    box->addNode(busy);
    // Ten seconds far outlast the single step below, so the action can only be missing if
    // re-adding the children stopped it.
    busy->runAction(engine::DelayTime::create(10));
    box->insertNodeAtIndex(block(10, 10, 2), 0);
    step();
    EXPECT_EQ(busy->getNumberOfRunningActions(), 1u);
}

TEST_F(MyVBoxLayout, RemovesOnlyTheFirstNodeWithATag) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 0);
    // Tag 2 is given twice to show that one call takes out one node, not all that match.
    for (int tag : {1, 2, 2, 3}) box->addNode(block(10, 10, tag));
    box->removeNodeWithTag(2);
    EXPECT_EQ(tagsOf(box), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(childTagsOf(box), (std::vector<int>{1, 2, 3}));
    box->removeNodeWithTag(42);
    EXPECT_EQ(tagsOf(box), (std::vector<int>{1, 2, 3}));
}

TEST_F(MyVBoxLayout, DropsEveryNodeTakenOutByOtherMeansAndKeepsTheRestInOrder) {
    MyVBox* box = makeBox(MyVBox::AlignmentCenter, 0);
    std::vector<Widget*> nodes;
    for (int tag : {1, 2, 3, 4, 5}) {
        nodes.push_back(block(10, 10, tag));
        box->addNode(nodes.back());
    }
    // Two nodes leave before a single layout, so the clean-up has to cope with several gaps in one
    // pass: 2 and 4 go, while 1, 3 and 5 keep their order.
    nodes[1]->removeFromParent();
    nodes[3]->removeFromParent();
    box->updateLayout();
    EXPECT_EQ(tagsOf(box), (std::vector<int>{1, 3, 5}));
}

TEST_F(MyVBoxLayout, CentresPlacedNodesWithTheirOwnMarginsWhateverTheirAlignment) {
    MyVBox* box = makeBox(MyVBox::AlignmentLeft, 4);
    Widget* a = block(60, 10, 1);
    Widget* b = block(40, 10, 2);
    Widget* c = block(20, 10, 3);
    // The last two arguments are the node's own top and bottom margins. They replace the box's
    // spacing of 4, and the sides are centred although right alignment is asked for: (100 - 60) /
    // 2 = 20.
    box->addNode(a, MyVBox::AlignmentRight, 5, 1);
    box->addNode(b, MyVBox::AlignmentLeft, 10, 2);
    box->addNode(c, MyVBox::AlignmentLeft, 15, 3);
    EXPECT_EQ(marginOf(a), Margin(20, 5, 20, 1));
    EXPECT_EQ(marginOf(b), Margin(30, 10, 30, 2));
    // Taking a node out keeps every later node with its own placement.
    box->removeNodeWithTag(2);
    box->updateLayout();
    // The placement must stay tied to the node: looked up by list position, c would now take the
    // 10 and 2 that belonged to b.
    EXPECT_EQ(marginOf(c), Margin(40, 15, 40, 3));
}

}  // namespace
