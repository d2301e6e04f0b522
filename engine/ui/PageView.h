#pragma once
// A horizontal scroll view whose pages each fill the view. A drag that ends further than the
// scroll threshold from the current page turns to the neighbouring page in that direction
// (otherwise it eases back), and scrollToPage turns by code; each change of the current page is
// reported once, when the turn starts. The threshold is in design points (half the view's width
// unless a custom one is set). Pages are retained by the view (as children of its inner
// container); the view sets their size and position.

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PageView : public ScrollView {
public:
    enum class EventType : uint8_t { EventPageTurning };
    // `sender` is the view itself, borrowed for the call.
    using EventCallback = std::function<void(PageView* sender, EventType type)>;
    static constexpr float kPageTurnSeconds = 0.3f;

    // An autoreleased horizontal view with bounce on and inertia off.
    static PageView* create();

    // [SECTION] Pages (a page must not have a parent)
    void addPage(Widget* page);
    // At `index` (clamped to the page count).
    void insertPage(Widget* page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    size_t getPageCount() const { return pages_.size(); }
    // The page at `index`, or null. Borrowed: valid while it is a page of this view.
    Widget* getPage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

    // [SECTION] Turning
    // The current page, -1 without pages.
    int getCurrentPageIndex() const { return current_; }
    // Shows the page at once.
    void setCurrentPageIndex(int index);
    // Turns to the page (clamped) in `seconds`.
    void scrollToPage(int index, float seconds = kPageTurnSeconds);
    void setCustomScrollThreshold(float points);
    float getCustomScrollThreshold() const { return customThreshold_; }
    void setUsingCustomScrollThreshold(bool on) { useCustomThreshold_ = on; }
    bool isUsingCustomScrollThreshold() const { return useCustomThreshold_; }

    using ScrollView::addEventListener;
    void addEventListener(EventCallback callback) { pageCallback_ = std::move(callback); }

protected:
    PageView();
    ~PageView() override;
    void onSizeChanged() override;
    void handleRelease(Vec2 worldPoint) override;

private:
    void updatePages();
    void setCurrent(int index);

    std::vector<RefPtr<Widget>> pages_;
    int current_ = -1;
    float customThreshold_ = 0.f;
    bool useCustomThreshold_ = false;
    EventCallback pageCallback_;
};

}  // namespace engine::ui
