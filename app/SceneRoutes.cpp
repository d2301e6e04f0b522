/*
 * Chooses which factory builds a scene when the wanted one is absent or fails. Looking up and
 * creating walk the same preference list, but the lookup runs no factory, so creation may end on a
 * later route than the lookup named.
 */
#include "app/SceneRoutes.h"

#include <vector>

#include "engine/base/Log.h"

namespace {

// A route followed by the routes that stand in for it, in order of preference.
std::vector<SceneRoute> candidates(SceneRoute route) {
    using enum SceneRoute;
    switch (route) {
        case SceneRouteTutorial: return {SceneRouteTutorial, SceneRouteTitle, SceneRouteCampaign};
        case SceneRouteTitle: return {SceneRouteTitle, SceneRouteCampaign};
        case SceneRouteEndless: return {SceneRouteEndless, SceneRouteCampaign};
        case SceneRouteCampaign: return {SceneRouteCampaign};
    }
    return {SceneRouteCampaign};
}

// The enumerator's value is the array index, so kRoutes must grow with SceneRoute.
size_t slot(SceneRoute route) { return static_cast<size_t>(route); }

const char* nameOf(SceneRoute route) {
    using enum SceneRoute;
    switch (route) {
        case SceneRouteTutorial: return "tutorial";
        case SceneRouteTitle: return "title";
        case SceneRouteCampaign: return "campaign";
        case SceneRouteEndless: return "endless";
    }
    return "unknown";
}

}  // namespace

void SceneRoutes::set(SceneRoute route, Factory factory) { factories_[slot(route)] = std::move(factory); }

bool SceneRoutes::has(SceneRoute route) const { return static_cast<bool>(factories_[slot(route)]); }

void SceneRoutes::setFallback(Factory factory) { fallback_ = std::move(factory); }

std::optional<SceneRoute> SceneRoutes::resolve(SceneRoute route) const {
    for (SceneRoute candidate : candidates(route)) {
        if (has(candidate)) return candidate;
    }
    return std::nullopt;
}

// With only the campaign registered, a tutorial request skips tutorial and title silently, then
// runs the campaign factory; only a factory that returns null is logged.
engine::Scene* SceneRoutes::create(SceneRoute route) const {
    for (SceneRoute candidate : candidates(route)) {
        if (!has(candidate)) continue;
        if (engine::Scene* scene = factories_[slot(candidate)]()) return scene;
        engine::log("launch: the %s scene could not be built; trying the next one", nameOf(candidate));
    }
    // Calling an empty std::function would throw, hence the test.
    return fallback_ ? fallback_() : nullptr;
}
