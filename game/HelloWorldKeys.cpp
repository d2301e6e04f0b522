// Keyboard play on the board. A key never changes the game itself: it taps, through the
// dispatcher, the point a finger would tap, so overlays, disabled input and the selection rules
// answer it exactly as they answer a touch.

#include "game/HelloWorld.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/host/ButtonFocus.h"
#include "engine/host/SceneProbe.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/FocusRing.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kKeyTouchId = 0x4B455901;  // a touch id no finger uses
constexpr int kRingZOrder = 1000;        // above the tiles
constexpr int kFirstFocus = 2 * kBoardColumns + 2;  // the middle of the board

// The world point at the centre of `node`'s own rectangle.
Vec2 centreOf(const Node& node) {
    const Size s = node.getContentSize();
    return node.convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}
}  // namespace

void HelloWorld::keyPressed(KeyCode key) {
    // Tab hands the focus to the buttons: one ring shows at a time.
    if (key == KeyCode::KeyTab && keyFocusRing) keyFocusRing->removeFromParent();
    // Keys belong to whatever is on top: an overlay over the board takes them (its buttons are
    // reached with Tab), and so does a transition.
    const SceneProbe probe = SceneProbe::ofRunningScene();
    if (probe.inTransition || !probe.overlays.empty() || !boardNode) return;
    switch (key) {
        case KeyCode::KeyLeft: moveKeyFocus(-1, 0); return;
        case KeyCode::KeyRight: moveKeyFocus(1, 0); return;
        case KeyCode::KeyUp: moveKeyFocus(0, 1); return;
        case KeyCode::KeyDown: moveKeyFocus(0, -1); return;
        case KeyCode::KeyEnter:
            if (ButtonFocus::shared().isShowing()) return;  // Enter presses the ringed button
            [[fallthrough]];
        case KeyCode::KeySpace:
            if (keyFocus < 0) {
                moveKeyFocus(0, 0);
                return;
            }
            if (keyFocus == kKeyFocusOnTotal) {
                if (runningTotalLabel) tapForKey(centreOf(*runningTotalLabel));
            } else {
                tapForKey(boardNode->convertToWorldSpace(getTilePosition(keyFocus)));
            }
            return;
        case KeyCode::KeyT:
            if (runningTotalLabel) tapForKey(centreOf(*runningTotalLabel));
            return;
        case KeyCode::KeyBackspace:
            if (!model.selection.empty()) tapForKey(boardNode->convertToWorldSpace(getTilePosition(model.selection.back())));
            return;
        default: return;
    }
}

void HelloWorld::moveKeyFocus(int columns, int rows) {
    ButtonFocus::shared().hide();
    if (keyFocus < 0) {
        keyFocus = kFirstFocus;  // the first arrow shows the focus where it starts
    } else if (keyFocus == kKeyFocusOnTotal) {
        if (rows < 0) keyFocus = (kBoardRows - 1) * kBoardColumns + kBoardColumns / 2;
    } else {
        const int column = keyFocus % kBoardColumns + columns;
        const int row = keyFocus / kBoardColumns + rows;
        if (row >= kBoardRows && runningTotalLabel) {
            keyFocus = kKeyFocusOnTotal;  // the total sits above the board
        } else if (column >= 0 && column < kBoardColumns && row >= 0 && row < kBoardRows) {
            keyFocus = row * kBoardColumns + column;
        }
    }
    showKeyFocus();
}

void HelloWorld::showKeyFocus() {
    if (!keyFocusRing) keyFocusRing = FocusRing::create();
    if (!keyFocusRing) return;
    Node* parent = keyFocus == kKeyFocusOnTotal ? static_cast<Node*>(runningTotalLabel) : boardNode;
    if (!parent) return;
    if (keyFocusRing->getParent() != parent) {
        keyFocusRing->removeFromParent();
        parent->addChild(keyFocusRing.get(), kRingZOrder);
    }
    if (keyFocus == kKeyFocusOnTotal) {
        keyFocusRing->setRect(Rect(Vec2(), runningTotalLabel->getContentSize()));
    } else {
        const Vec2 centre = getTilePosition(keyFocus);
        keyFocusRing->setRect(Rect(centre.x - tileSize.width * 0.5f, centre.y - tileSize.height * 0.5f,
                                   tileSize.width, tileSize.height));
    }
    Director::getInstance().setNeedsDraw();
}

void HelloWorld::tapForKey(Vec2 world) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.dispatchTouch(TouchPhase::TouchBegan, kKeyTouchId, world);
    dispatcher.dispatchTouch(TouchPhase::TouchEnded, kKeyTouchId, world);
}
