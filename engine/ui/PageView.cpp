/*
 * Keeps a row of equally wide pages in the scroll view's container, with page i at x = width * i,
 * so showing a page means moving the container to minus that offset. Changes to the page list end
 * in updatePages(), which lays the row out again around current_. Turns go through
 * setCurrentPageIndex() or scrollToPage(), which start the movement first and then report the new
 * index through setCurrent(). A finished drag is turned into a scrollToPage() call by
 * handleRelease().
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cassert>

namespace engine::ui {

PageView* PageView::create() {
    auto* view = new PageView();
    view->autorelease();
    return view;
}

PageView::PageView() {
    setDirection(Direction::DirectionHorizontal);
    setBounceEnabled(true);
    setInertiaScrollEnabled(false);
}

PageView::~PageView() = default;

void PageView::addPage(Widget* page) { insertPage(page, pages_.size()); }

void PageView::insertPage(Widget* page, size_t index) {
    assert(page && "insertPage(nullptr): check the factory that made the page");
    assert(!page->getParent() && "the page already has a parent; call removeFromParent() first");
    // Where asserts are compiled out, a bad page is ignored and the list stays as it was.
    if (!page || page->getParent()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + long(index), RefPtr<Widget>(page));
    getInnerContainer()->addChild(page);
    if (current_ < 0) current_ = 0;
    else if (int(index) <= current_ && pages_.size() > 1) ++current_;  // keep showing the same page
    updatePages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) removePageAtIndex(size_t(it - pages_.begin()));
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    // Holds the page past the erase, which drops the list's reference before removeFromParent() is
    // called.
    RefPtr<Widget> page = pages_[index];
    pages_.erase(pages_.begin() + long(index));
    page->removeFromParent();
    int last = int(pages_.size()) - 1;
    // Removing the last of three pages while it is current gives last = 1 and moves current_ from
    // 2 to 1; removing the only page gives -1. Removing the current page from the middle keeps the
    // index, so the page after it takes its place.
    if (int(index) < current_ || current_ > last) setCurrent(std::min(current_ > 0 ? current_ - 1 : 0, last));
    updatePages();
}

void PageView::removeAllPages() {
    for (RefPtr<Widget>& page : pages_) page->removeFromParent();
    pages_.clear();
    current_ = -1;
    updatePages();
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    updatePages();
}

void PageView::updatePages() {
    Size size = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_[i].get();
        page->setAnchorPoint(Vec2());
        page->setContentSize(size);
        page->setPosition(size.width * float(i), 0.f);
    }
    setInnerContainerSize(Size(size.width * float(std::max<size_t>(1, pages_.size())), size.height));
    // With a width of 300 and current_ at 2 the container goes to x = -600.
    setInnerContainerPosition(Vec2(-size.width * float(std::max(0, current_)), 0.f));
}

void PageView::setCurrent(int index) {
    if (index == current_) return;
    current_ = index;
    if (pageCallback_) {
        // The listener may drop the last reference to the view or install another callback, so
        // both the view and the function being run are held until the call returns.
        RefPtr<PageView> keep(this);
        EventCallback callback = pageCallback_;
        callback(this, EventType::EventPageTurning);
    }
}

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    // Zero seconds places the container before setCurrent() runs, so the listener already finds
    // the new page in view.
    startAutoScroll(Vec2(-getContentSize().width * float(index), 0.f), 0.f, false);
    setCurrent(index);
}

void PageView::scrollToPage(int index, float seconds) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, int(pages_.size()) - 1);
    startAutoScroll(Vec2(-getContentSize().width * float(index), 0.f), seconds, true);
    setCurrent(index);
}

void PageView::setCustomScrollThreshold(float points) {
    // A negative threshold becomes 0, with which the slightest offset turns the page.
    customThreshold_ = std::max(0.f, points);
    useCustomThreshold_ = true;
}

void PageView::handleRelease(Vec2 worldPoint) {
    // Read before the base call, which ends the drag.
    bool dragging = isScrolling();
    ScrollView::handleRelease(worldPoint);
    if (!dragging || pages_.empty()) return;
    float width = getContentSize().width;
    // How far the drag has moved the content from the current page; positive towards the next.
    float offset = -getInnerContainerPosition().x - width * float(current_);
    float threshold = useCustomThreshold_ ? customThreshold_ : width * 0.5f;
    int target = current_;
    if (offset > threshold) ++target;
    else if (offset < -threshold) --target;
    // With a width of 300, current_ at 1 and the container at x = -480, the offset is 180, above
    // 150, so page 2 is next; at -400 the same call eases back to page 1. A target beyond either
    // end is clamped by scrollToPage(), whose tween also replaces a bounce the base call may have
    // started.
    scrollToPage(target);
}

}  // namespace engine::ui
