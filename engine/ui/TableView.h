#pragma once
// A scroll view that shows a long list through a few cells. The data source says how many cells
// there are, how large each is and makes the cell for an index; the table asks only for the
// cells that are (or come) in sight and hands the ones that leave back for reuse
// (dequeueCell). The delegate hears taps on cells (a touch that ends without dragging) and
// scrolling. Vertical tables fill top-down by default (index 0 at the top) or bottom-up;
// horizontal tables fill left to right.
//
// Data source and delegate are borrowed: they must outlive the table or be cleared with null.
// They may be the table's owner (a scene holding the table as a child). Main thread only.

#include <cstddef>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine::ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of the cell at `index` (defaults to cellSizeForTable).
    virtual Size tableCellSizeForIndex(TableView* table, size_t index);
    // The size of every cell, for sources whose cells all share one.
    virtual Size cellSizeForTable(TableView* table);
    // The cell for `index`: a dequeued one refilled, or a new autoreleased one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t index) = 0;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch began on the cell and ended on it without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell leaves sight and waits for reuse.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    // The content moved.
    virtual void scrollViewDidScroll(TableView*) {}
    virtual void scrollViewDidZoom(TableView*) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder : uint8_t { FillTopDown, FillBottomUp };

    // An autoreleased vertical table of `size` (bounce on). Call reloadData() once the data
    // source is ready (it is not asked anything before).
    static TableView* create(TableViewDataSource* dataSource, Size size);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the count, the sizes and the cells in sight.
    void reloadData();
    // Refreshes one cell in sight (asks the data source for it again).
    void updateCellAtIndex(size_t index);
    // A cell waiting for reuse, or null. Valid until the frame ends unless added somewhere.
    TableViewCell* dequeueCell();
    // The cell showing `index`, or null when it is not in sight.
    TableViewCell* cellAtIndex(size_t index) const;
    size_t getShownCellCount() const { return used_.size(); }
    size_t getRecycledCellCount() const { return free_.size(); }
    // Offset of the cell at `index` from the start (top or left) of the content, points.
    float offsetOfIndex(size_t index) const;

    void onTouchEnded(const Touch& touch) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

protected:
    TableView();
    ~TableView() override;
    void onContainerMoved() override;
    void onSizeChanged() override;

private:
    bool vertical() const { return getDirection() != Direction::DirectionHorizontal; }
    Vec2 cellPosition(size_t index) const;
    void showCellsInSight();
    void recycle(size_t usedIndex);
    void show(size_t index);
    TableViewCell* cellAtPoint(Vec2 worldPoint) const;
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;  // borrowed, see above
    TableViewDelegate* delegate_ = nullptr;      // borrowed, see above
    VerticalFillOrder fillOrder_ = VerticalFillOrder::FillTopDown;
    std::vector<float> offsets_;                 // offsets_[i]: start of cell i; back(): total
    std::vector<RefPtr<TableViewCell>> used_;    // cells in sight (children of the container)
    std::vector<RefPtr<TableViewCell>> free_;    // cells waiting for reuse
    RefPtr<TableViewCell> touched_;              // the cell under a touch that began on it
    bool reloading_ = false;
};

}  // namespace engine::ui
