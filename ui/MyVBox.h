#pragma once
// A vertical box that keeps its own ordered list of widgets and stacks them top-down in that
// order, each centred (or left or right aligned) by the margins it gives them, and that can
// shrink to fit them. Spacing is the top margin of every node (and, for centred nodes narrower
// than the box, their bottom margin too, so two such neighbours sit 2 x spacing apart); the first
// centred node narrower than the box gets firstTopMargin on top. Sizes in design points.
//
// The box retains every widget in its list until the widget is dropped or the box goes. A widget
// taken out of the box by other means (removeFromParent) is dropped at the next updateLayout or
// hugContents, before anything is measured (in a box whose nodes all have placements it stays
// listed and keeps its placement).

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

class MyVBox : public engine::ui::Layout {
public:
    enum Alignment { AlignmentLeft = 0, AlignmentCenter = 1, AlignmentRight = 2 };

    // A new, empty, autoreleased box: spacing 0, first top margin 0, centred.
    static MyVBox* create();

    // Set right after creating the box (read by every later layout pass).
    float firstTopMargin = 0.f;
    float spacing = 0.f;
    int alignment = AlignmentCenter;  // any other value leaves the margins at zero

    // [SECTION] Adding and removing
    // Adds `widget` (which must have no parent) as a child at the end of the list, then lays out.
    void addNode(engine::ui::Widget* widget);
    // The same with a placement of its own: always centred, with these top and bottom margins.
    // A box takes all of its nodes in this form or none (the other adders give no placement).
    void addNode(engine::ui::Widget* widget, int alignment, float topMargin, float bottomMargin);
    // Inserts `widget` at `index` (past the end: at the end) and re-adds every node as a child in
    // list order, so the stacking order is the list order.
    void insertNodeAtIndex(engine::ui::Widget* widget, size_t index);
    // Just after the first node tagged `tag`; at the end when no node has it.
    void insertNodeAfterNodeWithTag(engine::ui::Widget* widget, int tag);
    // Just before the first node tagged `tag`; at the end when no node has it.
    void insertNodeBeforeNodeWithTag(engine::ui::Widget* widget, int tag);
    // Takes the first node tagged `tag` out of the box and the list (none: nothing happens).
    // It does not lay out: follow it with hugContents() or updateLayout().
    void removeNodeWithTag(int tag);

    // [SECTION] Laying out
    // Gives each node its anchor (centre) and margins; drops nodes that have left the box.
    void updateLayout();
    // Resizes the box to its nodes (widest node by the stacked heights with their margins), lays
    // them out and places them at once.
    void hugContents();

    // The nodes in stacking order. Valid until the list changes.
    const std::vector<engine::RefPtr<engine::ui::Widget>>& getNodes() const { return nodes_; }

protected:
    MyVBox();
    ~MyVBox() override;

private:
    struct Placement {
        int alignment;  // kept as given; placed nodes are always centred
        float topMargin;
        float bottomMargin;
    };
    void readdNodesInListOrder();
    void dropNodesThatLeft();  // a box whose nodes have placements keeps them all
    size_t indexOfTag(int tag) const;  // nodes_.size() when none has it
    engine::ui::Margin marginFor(size_t index, float nodeWidth) const;

    std::vector<engine::RefPtr<engine::ui::Widget>> nodes_;
    std::vector<Placement> placements_;
};
