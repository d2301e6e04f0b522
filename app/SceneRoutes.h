#pragma once
// The table of first scenes the launch can start, one factory per route. Each scene's layer
// registers its factory when it exists; until then a route is served by a stand-in: the tutorial
// by the title screen, every route by the campaign play screen, and finally by the host's
// fallback (the desktop program's engine demo). A factory returns an autoreleased scene, or null
// when it cannot build one (its stand-ins are tried next).

#include <array>
#include <functional>
#include <optional>

namespace engine {
class Scene;
}

enum class SceneRoute { SceneRouteTutorial, SceneRouteTitle, SceneRouteCampaign, SceneRouteEndless };

class SceneRoutes {
public:
    using Factory = std::function<engine::Scene*()>;

    // Registers (or, with an empty factory, removes) the factory of `route`.
    void set(SceneRoute route, Factory factory);
    bool has(SceneRoute route) const;
    // The factory used when neither a route nor its stand-ins can make a scene.
    void setFallback(Factory factory);
    bool hasFallback() const { return static_cast<bool>(fallback_); }

    // The route that will serve `route`: itself when registered, else its first registered
    // stand-in; nullopt when only the fallback (or nothing) is left.
    std::optional<SceneRoute> resolve(SceneRoute route) const;
    // A new scene for `route`, from the first of the route, its stand-ins and the fallback that
    // makes one; null when none does.
    engine::Scene* create(SceneRoute route) const;

private:
    static constexpr size_t kRoutes = 4;
    std::array<Factory, kRoutes> factories_;
    Factory fallback_;
};
