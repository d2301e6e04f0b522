/*
 * Exercises a paged view through injected touches and direct calls. A drag moves the inner
 * container, and lifting the finger decides whether to turn; an automatic scroll then carries the
 * container to a multiple of the page width, at x = -200 * index. The listener records the index
 * at each reported turn, so the tests can tell a real turn from a mere return. Positions are read
 * after settle(), because the index changes before the movement ends.
 */
#include "engine/ui/PageView.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using test::UiTestScene;

// Three 200 x 100 pages in a view at (0, 0); the pages report every change of page.
class PageViewTurning : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        view = PageView::create();
        view->setContentSize(Size(200, 100));
        // The pages are created without a size; the view has to give them its own.
        for (int i = 0; i < 3; ++i) view->addPage(Layout::create());
        view->addEventListener([this](PageView* sender, PageView::EventType) {
            turns.push_back(sender->getCurrentPageIndex());
        });
        scene->addChild(view);
    }
    float x() const { return view->getInnerContainerPosition().x; }
    void settle() {
        // Gives up after 120 frames, or two seconds, so a scroll that never ends fails the next
        // check and does not hang the run.
        for (int i = 0; i < 120 && view->isAutoScrolling(); ++i) step();
    }

    PageView* view = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTurning, SizesAndPlacesEveryPage) {
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(200, 100));
        EXPECT_EQ(view->getPage(i)->getPosition(), Vec2(200.f * float(i), 0));
    }
    EXPECT_EQ(view->getInnerContainerSize(), Size(600, 100));
}

TEST_F(PageViewTurning, TurnsOnADragPastTheThresholdAndReportsIt) {
    drag(Vec2(150, 50), Vec2(30, 50), 6);  // 120 points to the left: past half the width
    // Checked before settling: the turn is reported when the finger lifts, not when the page
    // arrives.
    EXPECT_EQ(turns, (std::vector<int>{1}));
    settle();
    EXPECT_FLOAT_EQ(x(), -200);
    drag(Vec2(30, 50), Vec2(150, 50), 6);
    settle();
    EXPECT_EQ(turns, (std::vector<int>{1, 0}));
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(PageViewTurning, EasesBackOnAShortDragWithoutReporting) {
    // 60 points is under half the width of 200, so the page stays.
    drag(Vec2(150, 50), Vec2(90, 50), 6);
    settle();
    EXPECT_TRUE(turns.empty());
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(PageViewTurning, UsesACustomThresholdInPoints) {
    // The threshold is in points and not a share of the width, so a drag of 10 is far enough.
    view->setCustomScrollThreshold(0.3f);
    drag(Vec2(150, 50), Vec2(140, 50), 2);
    settle();
    EXPECT_EQ(turns, (std::vector<int>{1}));
    tap(Vec2(150, 50));
    settle();
    EXPECT_EQ(turns, (std::vector<int>{1})) << "a tap turns nothing";
}

TEST_F(PageViewTurning, StopsAtTheFirstAndLastPages) {
    // A drag to the right on page 0 asks for a page before the first. It is long enough to turn,
    // so only the end of the list holds it back.
    drag(Vec2(30, 50), Vec2(190, 50), 6);
    settle();
    EXPECT_FLOAT_EQ(x(), 0);
    // An index past the end goes to the last page, 2. The drags at either end report nothing,
    // which leaves a single entry in turns.
    view->scrollToPage(7);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(x(), -400);
    drag(Vec2(190, 50), Vec2(10, 50), 6);
    settle();
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_EQ(turns, (std::vector<int>{2}));
}

TEST_F(PageViewTurning, WithTouchDisabledIgnoresSwipesButItsButtonsWork) {
    view->setTouchEnabled(false);
    Button* button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(40, 40));
    // With its anchor at the corner the button covers (0, 0) to (40, 40) of the first page, so the
    // tap at (20, 20) lands on it.
    button->setAnchorPoint(Vec2());
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    view->getPage(0)->addChild(button);
    drag(Vec2(150, 50), Vec2(10, 50), 6);
    settle();
    EXPECT_FLOAT_EQ(x(), 0);
    tap(Vec2(20, 20));
    EXPECT_EQ(clicks, 1);
    // Disabling touch stops swipes only; scrolling from code still works.
    view->scrollToPage(1);
    settle();
    EXPECT_FLOAT_EQ(x(), -200);
}

TEST_F(PageViewTurning, KeepsShowingTheSamePageWhenPagesAreInsertedOrRemovedBeforeIt) {
    view->setCurrentPageIndex(1);
    Widget* shown = view->getPage(1);
    // The shown page moves from index 1 to 2, so the container has to jump from -200 to -400 to
    // keep it in sight. Removing page 0 undoes this.
    view->insertPage(Layout::create(), 0);
    EXPECT_EQ(view->getPage(size_t(view->getCurrentPageIndex())), shown);
    EXPECT_FLOAT_EQ(x(), -400);
    view->removePageAtIndex(0);
    EXPECT_EQ(view->getPage(size_t(view->getCurrentPageIndex())), shown);
    view->removeAllPages();
    // With no pages left the index is -1, so it must be checked before it is cast to size_t.
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_EQ(view->getPageCount(), 0u);
}

}  // namespace
}  // namespace engine::ui
