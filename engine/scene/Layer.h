#pragma once
// A full-screen node for grouping the content of a scene or an overlay: content size is the
// director's win size, anchor (0, 0). It draws nothing itself; touches go through listeners
// registered on it (EventDispatcher).

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    // An autoreleased empty layer of the director's win size.
    static Layer* create();

protected:
    Layer();
    ~Layer() override;
};

}  // namespace engine
