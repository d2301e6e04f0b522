#pragma once
// A scene route table installed as the process-wide one for the life of a test; the table it
// replaced comes back when it is destroyed. Register factories on `routes` before the code under
// test opens a route.

#include "core/SceneRoutes.h"

namespace quonta::test {

class ScopedSceneRoutes {
public:
    ScopedSceneRoutes() : previous_(&SceneRoutes::shared()) { SceneRoutes::setShared(&routes); }
    ~ScopedSceneRoutes() { SceneRoutes::setShared(previous_); }
    ScopedSceneRoutes(const ScopedSceneRoutes&) = delete;
    ScopedSceneRoutes& operator=(const ScopedSceneRoutes&) = delete;

    SceneRoutes routes;

private:
    const SceneRoutes* previous_;
};

}  // namespace quonta::test
