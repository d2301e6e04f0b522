#pragma once
// One row (or column) of a TableView. The table places it, sizes it to the data source's cell
// size and recycles it when it scrolls out of sight; data sources fill it with their content
// (and find their parts again by tag when a recycled cell comes back).

#include <cstddef>

#include "engine/scene/Node.h"

namespace engine::ui {

class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    // An autoreleased empty cell.
    static TableViewCell* create();

    // The index of the data the cell shows, kNoIndex while it waits for reuse.
    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }
    // Forgets the index (called when the cell is recycled).
    virtual void reset() { idx_ = kNoIndex; }

protected:
    TableViewCell() = default;
    ~TableViewCell() override = default;

private:
    size_t idx_ = kNoIndex;
};

}  // namespace engine::ui
