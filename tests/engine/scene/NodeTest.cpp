/*
 * Checks the scene tree: child order, transforms, cascading colour and opacity, enter and exit
 * events, lifetime, timers and drawing. Tests build small trees, and those that need events,
 * timers or drawing first run a scene and then advance time with frames(n), at 60 frames a second.
 * A node made by create belongs only to the autorelease pool until a parent takes it, and the pool
 * is emptied at the end of a frame. This is why tests that keep a node outside a tree across
 * frames retain it first and release it later.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "engine/scene/LayerColor.h"
#include "tests/engine/director/DirectorFixture.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::TrackedNode;

static_assert(!std::is_copy_constructible_v<Node>, "nodes are shared by reference, never copied");
static_assert(!std::is_copy_assignable_v<Node>);

namespace {

class NodeTest : public enginetest::DirectorTest {};

::testing::AssertionResult near(Vec2 a, Vec2 b, float eps = 1e-3f) {
    // Rotations go through sine and cosine, which miss exact zeros and ones by a little, so each
    // axis is compared with a tolerance.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Children are listed in drawing order, so a list of names is enough to check the sorting.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

}  // namespace

// [SECTION] Tree and z-order

TEST_F(NodeTest, ChildrenDrawInZOrderWithEqualZInArrivalOrder) {
    Node* parent = Node::create();
    // The z values are mixed on purpose. Sorted they give b, e at -1, then a, c, f at 0, then d at
    // 5, each group in the order it was added.
    struct { const char* name; int z; } adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -1}, {"f", 0}};
    for (auto& add : adds) parent->addChild(Node::create(), add.z, add.name);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
}

TEST_F(NodeTest, ChangingZMovesInFrontOfSiblingsWithThatZ) {
    Node* parent = Node::create();
    Node* tile = Node::create();
    parent->addChild(tile, 0, "tile");
    parent->addChild(Node::create(), 0, "next");
    // Raising z and putting it back is not an undo: the tile loses its old place before "next" for
    // good.
    tile->setLocalZOrder(100);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"next", "tile"}));
    tile->setLocalZOrder(0);  // back to 0: now the newest among the 0s
    EXPECT_EQ(names(parent), (std::vector<std::string>{"next", "tile"}));
}

TEST_F(NodeTest, FindsAndRemovesChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    // The third argument is a tag when it is a number and a name when it is a string.
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The removed node can still be read here because the autorelease pool holds it until a frame
    // ends.
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST_F(NodeTest, AChildMayJoinAnotherParentAfterRemoval) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The child leaves its first parent before the second takes it, so it never has two. In
    // between, only the pool keeps it alive.
    child->removeFromParent();
    b->addChild(child);
    EXPECT_EQ(child->getParent(), b);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

// [SECTION] Geometry

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpace) {
    // The expected point is local minus anchor × size, then scaled, then rotated, then moved by
    // position. For "scale about the anchor": (4, 8) - (2, 4) = (2, 4), scaled to (4, 12), plus
    // (10, 20) gives (14, 32). The last row fixes the order of steps: scaling first turns (1, 0)
    // into (2, 0) and then (0, 2), while rotating first would end at (0, 1).
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        Vec2 local, world;
    } cases[] = {
        {"plain offset", {10, 20}, {0, 0}, {4, 4}, 1, 1, 0, {1, 1}, {11, 21}},
        {"anchor centres the content", {10, 20}, {0.5f, 0.5f}, {4, 8}, 1, 1, 0, {2, 4}, {10, 20}},
        {"scale about the anchor", {10, 20}, {0.5f, 0.5f}, {4, 8}, 2, 3, 0, {4, 8}, {14, 32}},
        {"90 degrees turns clockwise on screen", {0, 0}, {0, 0}, {4, 4}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotation about the anchor", {10, 10}, {0.5f, 0.5f}, {2, 2}, 1, 1, 180, {2, 1}, {9, 10}},
        {"scale and rotation", {0, 0}, {0, 0}, {1, 1}, 2, 1, -90, {1, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        EXPECT_TRUE(near(node->convertToWorldSpace(c.local), c.world));
        // The same pair read backwards checks that the inverse transform undoes every step.
        EXPECT_TRUE(near(node->convertToNodeSpace(c.world), c.local));
    }
}

TEST_F(NodeTest, WorldTransformComposesParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);
    // child (1, 0) -> rotated (0, -1) -> +10 -> (10, -1) -> *2 -> (20, -2) -> +parent -> (120, 48)
    EXPECT_TRUE(near(child->convertToWorldSpace({1, 0}), {120, 48}));
    EXPECT_TRUE(near(child->convertToNodeSpace({120, 48}), {1, 0}));
    // Moving the parent later moves the child's world point too.
    parent->setPosition(0, 0);
    // The child was converted once before the parent moved, so a transform remembered from then
    // would still give (120, 48).
    EXPECT_TRUE(near(child->convertToWorldSpace({1, 0}), {20, -2}));
}

TEST_F(NodeTest, RotationAboutTheHorizontalAxisSquashesVertically) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setRotationX(60);  // cos 60 = 0.5
    // The anchor is at the corner here, so the height shrinks towards y = 0: 10 × 0.5 = 5. The
    // width stays as it is.
    EXPECT_TRUE(near(node->convertToWorldSpace({10, 10}), {10, 5}));
    node->setRotationX(-90);  // edge-on
    EXPECT_NEAR(node->getBoundingBox().size.height, 0.f, 1e-4f);
}

TEST_F(NodeTest, BoundingBoxCoversTheTransformedContent) {
    Node* node = Node::create();
    node->setContentSize(Size(4, 2));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 10);
    // The anchor is in the middle, so the box starts half the size before the position: 10 - 2 = 8
    // and 10 - 1 = 9.
    EXPECT_EQ(node->getBoundingBox(), Rect(8, 9, 4, 2));
    // A quarter turn swaps width and height about the same centre, so the corner moves to 10 - 1 =
    // 9 and 10 - 2 = 8.
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 9.f, 1e-4f);
    EXPECT_NEAR(box.origin.y, 8.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 2.f, 1e-4f);
    EXPECT_NEAR(box.size.height, 4.f, 1e-4f);
}

// [SECTION] Colour and opacity

TEST_F(NodeTest, OpacityCascadesOnlyWhereEnabled) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(128);
    EXPECT_EQ(middle->getDisplayedOpacity(), 255) << "cascading is off by default";
    root->setCascadeOpacityEnabled(true);
    // Switching the cascade on takes effect at once on children already there, without setting the
    // opacity again.
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "middle does not cascade";
    middle->setCascadeOpacityEnabled(true);
    middle->setOpacity(128);
    // Displayed opacity is the node's own times its parent's displayed one: 128 × 128 / 255 = 64.
    // The leaf, at 255 of its own, shows the same 64.
    EXPECT_EQ(middle->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getOpacity(), 255) << "a child's own opacity is untouched";
    Node* late = Node::create();
    middle->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "a child added later takes the cascade";
    root->setCascadeOpacityEnabled(false);
    // With the root out of the chain, middle is back to its own 128 and passes that on to the
    // leaf.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, ColourCascadesByMultiplying) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->setCascadeColorEnabled(true);
    root->setColor(Color3B{255, 128, 0});
    child->setColor(Color3B{128, 255, 255});
    // Each channel is multiplied on its own: 255 × 128 / 255 = 128, 128 × 255 / 255 = 128, and 0
    // stays 0.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
}

// [SECTION] Lifecycle

TEST_F(NodeTest, EnterRunsParentFirstAndExitRunsChildrenFirst) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    Node* parent = TrackedNode::create("parent", &log);
    parent->addChild(TrackedNode::create("child", &log));
    scene->addChild(parent);
    // The scene is already running, so adding the parent sets off both enter phases at once. The
    // first phase reaches the whole subtree before the second begins.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:onEnter", "child:onEnter", "parent:onEnterTransitionDidFinish",
                                             "child:onEnterTransitionDidFinish"}));
    log.clear();
    parent->removeFromParent();
    // Leaving mirrors this: children come before their parent in both phases, so a parent is still
    // running while its children shut down.
    EXPECT_EQ(log, (std::vector<std::string>{"child:onExitTransitionDidStart", "parent:onExitTransitionDidStart",
                                             "child:onExit", "parent:onExit"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, NodeOutsideARunningSceneHasNoScene) {
    Node* loose = Node::create();
    EXPECT_EQ(loose->getScene(), nullptr);
    Scene* scene = runScene();
    Node* child = Node::create();
    scene->addChild(child);
    EXPECT_EQ(child->getScene(), scene);
}

// [SECTION] Lifetime

TEST_F(NodeTest, AnUnownedNodeIsFreedAtTheEndOfTheFrame) {
    bool destroyed = false;
    // The result is dropped on purpose. With no parent and no retain, the pool's reference is the
    // only one.
    TrackedNode::create("loose", nullptr, &destroyed);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, ANodeRemovedInItsOwnTimerLivesUntilTheCallbackReturns) {
    bool destroyed = false;
    Scene* scene = runScene();
    auto* popup = TrackedNode::create("popup", nullptr, &destroyed);
    scene->addChild(popup);
    frames(1);  // nothing holds it but its parent now
    bool stillThere = false;
    popup->scheduleOnce(
        [&](float) {
            // This drops the parent's reference, the last lasting one, and the cleanup also
            // cancels the timer whose callback is running. Both the node and the callback must
            // therefore outlive this call, or the next lines would read freed memory.
            popup->removeFromParent();
            // Reading our own state after the removal must be safe (ASan checks this).
            stillThere = popup->getParent() == nullptr && !destroyed;
        },
        0.1f, "vanish");
    // Six frames make 0.1 seconds, just enough for the timer to fire.
    frames(6);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovingAChildWithCleanupStopsItsTimersAndActions) {
    Scene* scene = runScene();
    Node* child = Node::create();
    scene->addChild(child);
    int calls = 0;
    // An interval of 0 calls back once in every frame, so calls can be compared directly with the
    // number of frames.
    child->schedule([&](float) { ++calls; }, 0.f, "tick");
    frames(3);
    EXPECT_EQ(calls, 3);
    // Without this reference the removed child would be freed at the end of the next frame, before
    // isScheduled is asked. The release at the end balances it.
    child->retain();
    child->removeFromParent();
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(child->isScheduled("tick"));
    child->release();
}

TEST_F(NodeTest, RemovingWithoutCleanupPausesAndReaddingResumes) {
    Scene* scene = runScene();
    Node* child = Node::create();
    scene->addChild(child);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0.f, "tick");
    frames(2);
    child->retain();
    // Passing false keeps the timer but stops it while the node is outside the scene, so it can go
    // on after the node is added again.
    child->removeFromParent(false);
    frames(2);
    EXPECT_EQ(calls, 2);
    scene->addChild(child);
    // Released only once the scene holds the child; earlier, this could have been the last
    // reference.
    child->release();
    frames(2);
    EXPECT_EQ(calls, 4);
}

TEST_F(NodeTest, TimersScheduledBeforeEnteringWaitForTheScene) {
    Node* early = Node::create();
    int calls = 0;
    early->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    early->retain();
    // Twelve frames are 0.2 seconds, twice the delay, yet nothing fires: time does not count for a
    // node that is not in a running scene.
    frames(12);
    EXPECT_EQ(calls, 0);
    Scene* scene = runScene();
    scene->addChild(early);
    early->release();
    // The delay runs from the moment of entering, so it still takes the full six frames.
    frames(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, PausedNodeKeepsItsTimersUntilResumed) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.f, "tick");
    // The node is paused before any frame has run, so the timer has not had a first call when the
    // pause begins.
    node->pause();
    frames(3);
    EXPECT_EQ(calls, 0);
    node->resume();
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeTest, UpdateRunsEveryFrameWithTheFrameTime) {
    struct Counter : Node {
        float total = 0.f;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    Scene* scene = runScene();
    auto* counter = new Counter();
    // A node made with new needs this to behave like one from create: the pool takes over the
    // first reference, and the scene then becomes the owner.
    counter->autorelease();
    scene->addChild(counter);
    counter->scheduleUpdate();
    frames(30);
    EXPECT_EQ(counter->calls, 30);
    // 30 frames of 1/60 second add up to half a second.
    EXPECT_NEAR(counter->total, 0.5f, 1e-4f);
    counter->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(counter->calls, 30);
}

// [SECTION] Drawing

TEST_F(NodeTest, VisitDrawsNegativeZBehindTheParentAndSkipsHiddenSubtrees) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = runScene();
    // The red value serves as a label, so each recorded batch can be traced back to its layer.
    LayerColor* back = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    LayerColor* parent = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    LayerColor* front = LayerColor::create(Color4B(3, 0, 0, 255), 10, 10);
    LayerColor* hidden = LayerColor::create(Color4B(4, 0, 0, 255), 10, 10);
    scene->addChild(parent);
    parent->addChild(front, 1);
    parent->addChild(back, -1);
    parent->addChild(hidden, 2);
    // This child is never hidden itself; its absence from the result shows that hiding a node
    // skips everything below it.
    hidden->addChild(LayerColor::create(Color4B(5, 0, 0, 255), 10, 10));
    hidden->setVisible(false);
    frames(1);
    std::vector<int> reds;
    for (const auto& batch : renderer.batches) reds.push_back(batch.vertices[0].color.r);
    // back comes first although it was added after front, since a negative z is drawn before the
    // parent's own picture.
    EXPECT_EQ(reds, (std::vector<int>{1, 2, 3}));
}

TEST_F(NodeTest, ColourLayerDrawsItsRectangleInWorldSpaceWithDisplayedOpacity) {
    enginetest::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = runScene();
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 200), 40, 20);
    layer->setPosition(5, 5);
    holder->addChild(layer);
    scene->addChild(holder);
    frames(1);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& v = renderer.batches[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(renderer.batches[0].texture, nullptr);
    // The holder's (100, 200) plus the layer's (5, 5) gives the first corner. Vertex 2 is the
    // opposite one, 40 further right and 20 higher.
    EXPECT_TRUE(near(v[0].position, {105, 205}));
    EXPECT_TRUE(near(v[2].position, {145, 225}));
    // Only alpha is affected by the holder: 200 × 128 / 255 is 100.4, stored as 100.
    EXPECT_EQ(v[0].color, Color4B(10, 20, 30, 100));
    layer->setOpacity(0);
    frames(1);
    // The recorder keeps the batches of the latest frame only, so the rectangle drawn before is no
    // longer in the list.
    EXPECT_TRUE(renderer.batches.empty()) << "a transparent layer draws nothing";
}
