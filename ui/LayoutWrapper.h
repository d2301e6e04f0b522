#pragma once
// Lets plain nodes (sprites, labels) live in a widget tree: a widget with absolute positioning
// whose nodes keep the positions their owner gives them. Sizes in design points.
//
// The nodes are the wrapper's children (it owns them as their parent); a node taken out of the
// wrapper by other means is forgotten.

#include <vector>

#include "engine/ui/Layout.h"

class LayoutWrapper : public engine::ui::Layout {
public:
    // A new, empty, autoreleased wrapper.
    static LayoutWrapper* create();

    // Adds `node` (which must have no parent) as a child with anchor (0, 0) at (0, 0).
    void addNode(engine::Node* node);
    // Does nothing: the owner places the nodes.
    void updateLayout() {}
    // Sizes the wrapper to the widest node by the tallest one, then lays out at once.
    void hugContents();

    // The nodes in the order added. Borrowed: valid until the wrapper changes.
    const std::vector<engine::Node*>& getNodes() const;

protected:
    LayoutWrapper();
    ~LayoutWrapper() override;

private:
    mutable std::vector<engine::Node*> nodes_;  // borrowed: each is a child of this wrapper
};
