#pragma once
// The root of what is on screen. A scene covers the design area: its content size is the
// director's win size, its anchor (0, 0) at (0, 0). Give it to Director::runWithScene,
// replaceScene or pushScene; the director retains it while it is on the stack.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    // An autoreleased empty scene of the director's win size.
    static Scene* create();

    // True from the end of its entry transition (or its entry without one) until it exits.
    bool isTransitionFinished() const { return transitionFinished_; }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    Scene();
    ~Scene() override;

private:
    bool transitionFinished_ = false;
};

}  // namespace engine
