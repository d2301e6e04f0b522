#pragma once
// The table of the game's scenes, one factory per route, so that any layer can open a screen that
// sits above it (the play screen opens the title screen, the menu the tutorial, the gacha the gold
// rush) without including it. The application registers every factory at launch and installs its
// table as the process-wide one (`SceneRoutes::shared()`); until a scene's layer exists its route
// is served by a stand-in: the tutorial by the title screen, every route by the campaign play
// screen, and finally by the host's fallback (the desktop program's engine demo). A factory
// returns an autoreleased scene, or null when it cannot build one (its stand-ins are tried next).
// Overlays that a lower layer opens (the in-game menu) have typed factory slots beside the routes.
// Main thread only.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class EndGameConfirmLayerCallback;
struct GameLevel;
class MenuLayerDelegate;

enum class SceneRoute {
    SceneRouteTutorial,
    SceneRouteTitle,
    SceneRouteCampaign,
    SceneRouteEndless,
    SceneRouteGoldRush,
    SceneRouteCredits,
};

// What the play screen hands the in-game menu it opens. The pointers are borrowed for the call:
// the menu copies the level and keeps the delegates, which the play screen outlives.
struct MenuOpening {
    std::string pageKey;
    int score = 0;
    const GameLevel* gameLevel = nullptr;  // null outside the campaign
    MenuLayerDelegate* delegate = nullptr;
    EndGameConfirmLayerCallback* confirmDelegate = nullptr;
};

class SceneRoutes {
public:
    using Factory = std::function<engine::Scene*()>;
    // The tutorial, given the page key its QUIT returns to ("" for the title screen).
    using PageFactory = std::function<engine::Scene*(const std::string& nextPage)>;
    // An autoreleased, not yet shown, in-game menu; null when it cannot be built.
    using MenuFactory = std::function<engine::Node*(const MenuOpening&)>;

    // [SECTION] Registration
    // Registers (or, with an empty factory, removes) the factory of `route`.
    void set(SceneRoute route, Factory factory);
    bool has(SceneRoute route) const;
    // Registers the tutorial with its next page; it serves the tutorial route too (with "").
    void setTutorial(PageFactory factory);
    // The factory used when neither a route nor its stand-ins can make a scene.
    void setFallback(Factory factory);
    bool hasFallback() const { return static_cast<bool>(fallback_); }
    void setMenu(MenuFactory factory) { menu_ = std::move(factory); }

    // [SECTION] Opening
    // The route that will serve `route`: itself when registered, else its first registered
    // stand-in; nullopt when only the fallback (or nothing) is left.
    std::optional<SceneRoute> resolve(SceneRoute route) const;
    // A new scene for `route`, from the first of the route, its stand-ins and the fallback that
    // makes one; null when none does.
    engine::Scene* create(SceneRoute route) const;
    // The tutorial whose QUIT leads to `nextPage`, or, without one, what serves the tutorial route.
    engine::Scene* createTutorial(const std::string& nextPage) const;
    // A new in-game menu, or null when no menu is registered or it cannot be built.
    engine::Node* createMenu(const MenuOpening& opening) const;

    // [SECTION] The process-wide table
    // The table installed by the application, or an empty one (every create gives null) when none
    // is. The reference is valid until the next setShared.
    static const SceneRoutes& shared();
    // Installs `routes` (borrowed until replaced; null removes it).
    static void setShared(const SceneRoutes* routes);

private:
    engine::Scene* createAmong(const std::vector<SceneRoute>& routes) const;

    static constexpr size_t kRoutes = 6;
    std::array<Factory, kRoutes> factories_;
    PageFactory tutorial_;
    Factory fallback_;
    MenuFactory menu_;
};
