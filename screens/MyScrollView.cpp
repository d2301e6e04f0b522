/*
 * Keeps one flag from a touch's beginning to its end: a lift with the flag still clear goes to the
 * delegate as a tap. The scrolling itself stays with the base class, called last in each handler.
 */
#include "screens/MyScrollView.h"

MyScrollView* MyScrollView::create() {
    auto* view = new MyScrollView();
    view->autorelease();
    return view;
}

bool MyScrollView::onTouchBegan(const engine::Touch& touch) {
    moved = false;
    // Returns before the base class sees the touch, so a refused touch starts no scroll.
    if (scrollDelegate && !scrollDelegate->scrollViewShouldHandleTouch(this, touch)) return false;
    return ScrollView::onTouchBegan(touch);
}

void MyScrollView::onTouchMoved(const engine::Touch& touch) {
    moved = true;
    ScrollView::onTouchMoved(touch);
}

void MyScrollView::onTouchEnded(const engine::Touch& touch) {
    // The delegate may replace the scene; the view lives on until the frame ends.
    engine::RefPtr<MyScrollView> keep(this);
    if (!moved && scrollDelegate) scrollDelegate->didSingleTapOnScrollView(this);
    moved = false;
    ScrollView::onTouchEnded(touch);
}

void MyScrollView::onTouchCancelled(const engine::Touch& touch) {
    moved = false;
    ScrollView::onTouchCancelled(touch);
}
