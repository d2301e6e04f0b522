/*
 * Turns a route into a scene by walking an ordered list of candidates, skipping unregistered ones
 * and moving on when a factory returns null. The fallback runs only after the whole list has
 * failed. The tutorial is held twice, as a factory taking a page and as a plain route bound to the
 * empty page, and setTutorial keeps the two in step.
 */
#include "core/SceneRoutes.h"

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
        case SceneRouteGoldRush: return {SceneRouteGoldRush, SceneRouteCampaign};
        case SceneRouteCredits: return {SceneRouteCredits, SceneRouteTitle, SceneRouteCampaign};
        case SceneRouteCampaign: return {SceneRouteCampaign};
    }
    // Reached only by a value outside the enum, since each named route returns above.
    return {SceneRouteCampaign};
}

// The enum value is the index into factories_, so the enum must stay contiguous from 0 and kRoutes
// must equal its number of routes.
size_t slot(SceneRoute route) { return static_cast<size_t>(route); }

const char* nameOf(SceneRoute route) {
    using enum SceneRoute;
    switch (route) {
        case SceneRouteTutorial: return "tutorial";
        case SceneRouteTitle: return "title";
        case SceneRouteCampaign: return "campaign";
        case SceneRouteEndless: return "endless";
        case SceneRouteGoldRush: return "gold rush";
        case SceneRouteCredits: return "credits";
    }
    return "unknown";
}

// Returns a reference to the static pointer, so shared() reads and setShared() overwrites the same
// slot. The table it points to is not owned here.
const SceneRoutes*& installed() {
    static const SceneRoutes* routes = nullptr;
    return routes;
}

}  // namespace

void SceneRoutes::set(SceneRoute route, Factory factory) { factories_[slot(route)] = std::move(factory); }

bool SceneRoutes::has(SceneRoute route) const { return static_cast<bool>(factories_[slot(route)]); }

void SceneRoutes::setTutorial(PageFactory factory) {
    tutorial_ = std::move(factory);
    if (!tutorial_) {
        set(SceneRoute::SceneRouteTutorial, nullptr);
        return;
    }
    // The table may be copied: the route holds its own copy rather than pointing into this one.
    set(SceneRoute::SceneRouteTutorial, [page = tutorial_] { return page(""); });
}

void SceneRoutes::setFallback(Factory factory) { fallback_ = std::move(factory); }

std::optional<SceneRoute> SceneRoutes::resolve(SceneRoute route) const {
    for (SceneRoute candidate : candidates(route)) {
        if (has(candidate)) return candidate;
    }
    return std::nullopt;
}

engine::Scene* SceneRoutes::create(SceneRoute route) const { return createAmong(candidates(route)); }

engine::Scene* SceneRoutes::createTutorial(const std::string& nextPage) const {
    if (tutorial_) {
        if (engine::Scene* scene = tutorial_(nextPage)) return scene;
        engine::log("routes: the tutorial scene could not be built; trying the next one");
    }
    // Its stand-ins know no next page; the title screen leads everywhere anyway.
    std::vector<SceneRoute> standIns = candidates(SceneRoute::SceneRouteTutorial);
    // Drops the tutorial itself, so a page factory that has just returned null is not run again
    // with an empty page. The title and the campaign remain, in that order.
    standIns.erase(standIns.begin());
    return createAmong(standIns);
}

engine::Scene* SceneRoutes::createAmong(const std::vector<SceneRoute>& routes) const {
    for (SceneRoute candidate : routes) {
        if (!has(candidate)) continue;
        if (engine::Scene* scene = factories_[slot(candidate)]()) return scene;
        engine::log("routes: the %s scene could not be built; trying the next one", nameOf(candidate));
    }
    return fallback_ ? fallback_() : nullptr;
}

engine::Node* SceneRoutes::createMenu(const MenuOpening& opening) const {
    if (!menu_) {
        engine::log("routes: no in-game menu is registered");
        return nullptr;
    }
    return menu_(opening);
}

const SceneRoutes& SceneRoutes::shared() {
    // Nothing is ever registered in it, so callers can use the result of shared() without a null
    // check.
    static const SceneRoutes empty;
    const SceneRoutes* routes = installed();
    return routes ? *routes : empty;
}

void SceneRoutes::setShared(const SceneRoutes* routes) { installed() = routes; }
