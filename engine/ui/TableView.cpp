/*
 * Keeps cells only for the stretch of content in view. reloadData turns the source's cell sizes
 * into running totals in offsets_, sizes the container by them and leaves the cells to
 * showCellsInSight, which runs again after moves and resizes. That method maps the container's
 * position to a range of indexes, sends cells outside it through recycle into free_ and fills the
 * gaps through show. The touch handlers add highlights and taps to the base class's dragging, and
 * share touched_ with recycle.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::ui {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, size_t) { return cellSizeForTable(table); }
Size TableViewDataSource::cellSizeForTable(TableView*) { return Size(); }

TableView* TableView::create(TableViewDataSource* dataSource, Size size) {
    auto* table = new TableView();
    table->autorelease();
    table->dataSource_ = dataSource;
    table->setContentSize(size);
    return table;
}

TableView::TableView() { setBounceEnabled(true); }

TableView::~TableView() = default;

// Cells are positioned only when shown, so a new order needs a full reload. The source is asked at
// once and must be ready or null.
void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    reloadData();
}

// An index past the end gives the total extent: with offsets 0, 50, 150, index 5 returns 150.
float TableView::offsetOfIndex(size_t index) const {
    if (offsets_.empty()) return 0.f;
    return offsets_[std::min(index, offsets_.size() - 1)];
}

void TableView::reloadData() {
    if (reloading_) return;
    // Callbacks below may re-enter or move the container while offsets_ is half built; the flag
    // turns those calls back.
    reloading_ = true;
    RefPtr<TableView> keep(this);
    while (!used_.empty()) recycle(used_.size() - 1);
    // The leading 0 keeps back() valid and makes offsets_ one longer than the count: sizes 50, 50,
    // 80 give 0, 50, 100, 180.
    offsets_.assign(1, 0.f);
    size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    offsets_.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        // Negative sizes count as 0, because the binary searches in showCellsInSight need offsets_
        // never to fall.
        float extent = std::max(0.f, vertical() ? s.height : s.width);
        offsets_.push_back(offsets_.back() + extent);
    }
    Size view = getContentSize();
    Size content = vertical() ? Size(view.width, offsets_.back()) : Size(offsets_.back(), view.height);
    setInnerContainerSize(content);
    reloading_ = false;
    showCellsInSight();
}

Vec2 TableView::cellPosition(size_t index) const {
    if (!vertical()) return Vec2(offsets_[index], 0.f);
    float height = getInnerContainerSize().height;
    if (fillOrder_ == VerticalFillOrder::FillBottomUp) return Vec2(0.f, offsets_[index]);
    // Positions are bottom-left corners, so a top-down cell is placed by its end offset: in a
    // container 150 high, cell 0 of height 50 sits at y = 100.
    return Vec2(0.f, height - offsets_[index + 1]);
}

void TableView::onContainerMoved() {
    ScrollView::onContainerMoved();
    if (reloading_) return;
    if (delegate_) delegate_->scrollViewDidScroll(this);
    showCellsInSight();
}

void TableView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // offsets_ is empty until the first reloadData, so an early resize asks the source nothing.
    if (!offsets_.empty()) showCellsInSight();
}

void TableView::showCellsInSight() {
    if (reloading_ || offsets_.size() < 2 || !dataSource_) {
        while (!used_.empty()) recycle(used_.size() - 1);
        return;
    }
    RefPtr<TableView> keep(this);
    size_t count = offsets_.size() - 1;
    Size view = getContentSize();
    Vec2 p = getInnerContainerPosition();
    // The part of the content in sight, as offsets from the content's start (top or left).
    float from, to;
    if (!vertical()) {
        from = -p.x;
        to = from + view.width;
    } else if (fillOrder_ == VerticalFillOrder::FillBottomUp) {
        from = -p.y;
        to = from + view.height;
    } else {
        // With three rows of 50 in a container 150 high and a view 60 high, showing the top means
        // p.y = -90, so from = 150 - (90 + 60) = 0 and to = 150 - 90 = 60.
        float height = getInnerContainerSize().height;
        from = height - (-p.y + view.height);
        to = height + p.y;
    }
    // First cell ending after `from`, last cell starting before `to`.
    size_t first = size_t(std::upper_bound(offsets_.begin() + 1, offsets_.end(), from) - (offsets_.begin() + 1));
    // For that range first is 0 and end is 2, so rows 0 and 1 show. A row that merely touches an
    // edge stays out.
    size_t end = size_t(std::lower_bound(offsets_.begin(), offsets_.end() - 1, to) - offsets_.begin());
    first = std::min(first, count);
    // Zero-size cells lying on the edge can put end below first; the clamp makes that an empty
    // range.
    end = std::clamp(end, first, count);
    // Runs backwards because recycle erases entry i and shifts the later ones, which are already
    // checked.
    for (size_t i = used_.size(); i-- > 0;) {
        size_t idx = used_[i]->getIdx();
        if (idx < first || idx >= end) recycle(i);
    }
    for (size_t idx = first; idx < end; ++idx)
        if (!cellAtIndex(idx)) show(idx);
}

void TableView::recycle(size_t usedIndex) {
    // This reference keeps the cell alive once used_ and the parent let go. reset comes after both
    // delegate calls, so they can still read the index.
    RefPtr<TableViewCell> cell = used_[usedIndex];
    used_.erase(used_.begin() + long(usedIndex));
    if (delegate_) delegate_->tableCellWillRecycle(this, cell.get());
    if (touched_ == cell) unhighlight();
    cell->removeFromParent();
    cell->reset();
    free_.push_back(cell);
}

void TableView::show(size_t index) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
    // The index stays without a cell, so the source is asked for it again the next time the range
    // is filled.
    if (!cell) {
        log("TableView: the data source gave no cell for index %zu", index);
        return;
    }
    RefPtr<TableViewCell> keep(cell);
    // A source that hands back a cell still in sight moves it here.
    for (size_t i = 0; i < used_.size(); ++i)
        if (used_[i] == cell) {
            used_.erase(used_.begin() + long(i));
            break;
        }
    // A cell must not be in use and waiting at once, or dequeueCell could hand out one that is on
    // screen.
    std::erase(free_, keep);
    cell->setIdx(index);
    cell->setAnchorPoint(Vec2());
    Size view = getContentSize();
    float extent = offsets_[index + 1] - offsets_[index];
    cell->setContentSize(vertical() ? Size(view.width, extent) : Size(extent, view.height));
    cell->setPosition(cellPosition(index));
    if (cell->getParent() != getInnerContainer()) {
        if (cell->getParent()) cell->removeFromParent();
        getInnerContainer()->addChild(cell);
    }
    used_.push_back(keep);
}

void TableView::updateCellAtIndex(size_t index) {
    if (!dataSource_ || index + 1 >= offsets_.size()) return;
    for (size_t i = 0; i < used_.size(); ++i)
        if (used_[i]->getIdx() == index) {
            // Recycling first puts the old cell at the back of free_, where dequeueCell takes it
            // next, so the source can refill the same one.
            recycle(i);
            break;
        }
    show(index);
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    TableViewCell* cell = free_.back().get();
    // free_ may hold the last reference, so the cell is retained and autoreleased before the pop.
    cell->retain();
    cell->autorelease();
    free_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    for (const RefPtr<TableViewCell>& cell : used_)
        if (cell->getIdx() == index) return cell.get();
    return nullptr;
}

// [SECTION] Touches on cells

TableViewCell* TableView::cellAtPoint(Vec2 worldPoint) const {
    for (const RefPtr<TableViewCell>& cell : used_) {
        Vec2 p = cell->convertToNodeSpace(worldPoint);
        Size s = cell->getContentSize();
        if (Rect(0.f, 0.f, s.width, s.height).containsPoint(p)) return cell.get();
    }
    return nullptr;
}

void TableView::unhighlight() {
    RefPtr<TableViewCell> cell = std::move(touched_);
    if (cell && delegate_) delegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touched_ = cellAtPoint(touch.getLocation());
    if (touched_ && delegate_) delegate_->tableCellHighlight(this, touched_.get());
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    RefPtr<TableView> keep(this);
    // The base class goes first so that hasDragged() reflects this move.
    ScrollView::onTouchMoved(touch);
    if (hasDragged()) unhighlight();
}

void TableView::onTouchEnded(const Touch& touch) {
    RefPtr<TableView> keep(this);
    RefPtr<TableViewCell> cell = touched_;
    // Decided before unhighlight clears touched_ and the base class ends the gesture. A drag or a
    // recycle has already cleared touched_, so neither counts as a tap.
    bool tapped = cell && !hasDragged() && cellAtPoint(touch.getLocation()) == cell.get();
    unhighlight();
    ScrollView::onTouchEnded(touch);
    // Reported last, when the gesture is finished, since the handler may reload or remove the
    // table.
    if (tapped && delegate_) delegate_->tableCellTouched(this, cell.get());
}

void TableView::onTouchCancelled(const Touch& touch) {
    RefPtr<TableView> keep(this);
    unhighlight();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace engine::ui
