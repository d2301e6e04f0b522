#pragma once
// A scroll view that tells a tap from a drag: a touch that lifts without having moved at all is a
// tap, reported to its delegate; any move makes it a drag, which scrolls. The delegate may also
// refuse a touch as it begins (one that starts on a link is left to the link). Main thread only.

#include "engine/ui/ScrollView.h"

class MyScrollView;

class MyScrollViewDelegate {
public:
    virtual ~MyScrollViewDelegate() = default;
    // Whether `scrollView` may take the touch that begins (valid only during the call).
    virtual bool scrollViewShouldHandleTouch(MyScrollView* scrollView, const engine::Touch& touch) = 0;
    // A touch on the view ended without moving.
    virtual void didSingleTapOnScrollView(MyScrollView* scrollView) = 0;
};

class MyScrollView : public engine::ui::ScrollView {
public:
    // A new autoreleased view that has not moved and has no delegate.
    static MyScrollView* create();

    // Borrowed: the delegate must outlive the view, or be cleared first.
    MyScrollViewDelegate* scrollDelegate = nullptr;
    // Set by any move of the current touch; false at rest.
    bool isMoved() const { return moved; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    MyScrollView() = default;
    ~MyScrollView() override = default;

private:
    bool moved = false;
};
