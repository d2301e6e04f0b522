/*
 * Checks a table that creates cells only for the rows in sight. Rows acts as data source and
 * delegate, and records which indices the table asks for, which cells had to be created and which
 * rows were tapped. Scrolling or reloading makes the table hand back cells that are no longer
 * needed, and tableCellAtIndex() takes those before it makes new ones. The tests compare these
 * records with row spans worked out from the heights.
 */
#include "engine/ui/TableView.h"

#include <set>
#include <vector>

#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using test::UiTestScene;

// A list of `count` rows of 30 points (row 5 is 60), recording what the table asks for.
struct Rows : TableViewDataSource, TableViewDelegate {
    size_t count = 100;
    std::vector<size_t> asked;
    // A set of distinct cells, so its size shows how many were ever created, however often each
    // was reused.
    std::set<TableViewCell*> made;
    size_t reused = 0;
    std::vector<size_t> touched;

    Size tableCellSizeForIndex(TableView*, size_t index) override {
        // One row of another height catches code that multiplies the index by a fixed row height.
        return Size(100, index == 5 ? 60.f : 30.f);
    }
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, size_t index) override {
        asked.push_back(index);
        // A recycled cell is preferred; the queue gives null when it is empty, and only then is a
        // cell made.
        TableViewCell* cell = table->dequeueCell();
        if (cell) ++reused;
        else made.insert(cell = TableViewCell::create());
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

class TableViewCells : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        table = TableView::create(&rows, Size(100, 100));
        table->setDelegate(&rows);
        table->setPosition(0, 0);
        scene->addChild(table);
        // Loads the first cells after the source, delegate and scene are in place, so each test
        // starts with rows 0 to 3 asked for.
        table->reloadData();
    }
    // Rows without a cell give null, so this finds the loaded rows from outside the table.
    std::set<size_t> shown() const {
        std::set<size_t> s;
        for (size_t i = 0; i < rows.count; ++i)
            if (table->cellAtIndex(i)) s.insert(i);
        return s;
    }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewCells, AsksOnlyForTheCellsInSightFromTheTopDown) {
    EXPECT_EQ(rows.asked, (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(shown(), (std::set<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 99 * 30 + 60));
    // Row 0 sits at the top of the content, its cell sized by the source.
    TableViewCell* top = table->cellAtIndex(0);
    // The cell is 30 high, so the point (0, 30) is its top edge, which must meet the view's top at
    // 100.
    EXPECT_FLOAT_EQ(top->convertToWorldSpace(Vec2(0, 30)).y, 100);
    EXPECT_EQ(top->getContentSize(), Size(100, 30));
    // Offsets are measured down from the top: five rows of 30 and the row of 60 give 210.
    EXPECT_FLOAT_EQ(table->offsetOfIndex(6), 5 * 30 + 60);
}

TEST_F(TableViewCells, ReusesCellsThatScrollOutOfSight) {
    // Forgets the rows asked for during setup, so that only scrolling is judged.
    rows.asked.clear();
    for (int page = 0; page < 20; ++page) table->setInnerContainerPosition(table->getInnerContainerPosition() + Vec2(0, 50));
    EXPECT_EQ(shown().size(), table->getShownCellCount());
    EXPECT_LE(table->getShownCellCount(), 5u);
    EXPECT_LE(rows.made.size(), 6u) << "no more cells are ever made than fit in sight, plus one";
    EXPECT_GT(rows.reused, 20u);
    for (size_t index : rows.asked) EXPECT_LT(index, 40u) << "only rows that came in sight were asked for";
    // 1000 points down: row 32 spans 990..1020 (row 5 is twice as tall), row 35 1080..1110.
    EXPECT_EQ(shown(), (std::set<size_t>{32, 33, 34, 35}));
}

TEST_F(TableViewCells, FillsBottomUpWhenAsked) {
    // Row 0 now lies at the bottom of the content, so its lower edge meets the view's at y = 0.
    table->setVerticalFillOrder(TableView::VerticalFillOrder::FillBottomUp);
    table->jumpToBottom();
    EXPECT_EQ(shown(), (std::set<size_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2()).y, 0);
}

TEST_F(TableViewCells, ReportsATapOnACellButNotADrag) {
    tap(Vec2(50, 85));   // row 0 spans 70..100
    tap(Vec2(50, 5));    // row 3 spans -20..10
    EXPECT_EQ(rows.touched, (std::vector<size_t>{0, 3}));
    // Starts on row 2, which spans 10 to 40, and moves far enough to scroll, so it must not count
    // as a tap.
    drag(Vec2(50, 20), Vec2(50, 60), 4);
    EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(TableViewCells, ReloadAfterTheDataShrinksRecyclesTheRest) {
    // Scrolls 2000 points down first, so that every shown row is gone once only two are left.
    table->setInnerContainerPosition(Vec2(0, table->getMinContainerPosition().y + 2000));
    rows.count = 2;
    table->reloadData();
    // Two rows need only 60 points, but the content is never smaller than the view.
    EXPECT_EQ(table->getInnerContainerSize(), Size(100, 100));
    EXPECT_EQ(shown(), (std::set<size_t>{0, 1}));
    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->getShownCellCount(), 0u);
}

}  // namespace
}  // namespace engine::ui
