#include "app/SceneRoutes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using enum SceneRoute;

namespace {

struct RouteStandIns : public ::testing::Test {
    RouteStandIns() { engine::Director::getInstance().reset(); }
    ~RouteStandIns() override { engine::Director::getInstance().reset(); }

    // Registers `routes`, each building a scene and noting its name ("" registers a failing one).
    SceneRoutes table(const std::vector<std::pair<SceneRoute, std::string>>& routes, bool fallback) {
        SceneRoutes t;
        for (const auto& [route, name] : routes) {
            // The name is captured by copy because the builder runs after this loop and its
            // argument are gone. An empty name still registers the route: it is tried, notes
            // "failed" and returns null, unlike a route that was never set.
            t.set(route, [this, name] {
                tried.push_back(name.empty() ? "failed" : name);
                return name.empty() ? nullptr : engine::Scene::create();
            });
        }
        if (fallback) {
            t.setFallback([this] {
                tried.push_back("fallback");
                return engine::Scene::create();
            });
        }
        return t;
    }

    std::vector<std::string> tried;
};

TEST_F(RouteStandIns, AMissingSceneIsServedByItsStandInThenByTheFallback) {
    struct Case {
        const char* what;
        std::vector<std::pair<SceneRoute, std::string>> registered;
        SceneRoute asked;
        std::vector<std::string> tried;
        std::optional<SceneRoute> resolved;
    };
    // In the last case the title is registered but returns null, so `tried` reads "failed",
    // "campaign", yet resolve() still answers the title. Where only the fallback builds, resolve()
    // has no route to name and gives nullopt.
    const Case cases[] = {
        {"all there", {{SceneRouteTutorial, "tutorial"}, {SceneRouteTitle, "title"}, {SceneRouteCampaign, "campaign"},
                       {SceneRouteEndless, "endless"}},
         SceneRouteEndless, {"endless"}, SceneRouteEndless},
        {"no tutorial yet", {{SceneRouteTitle, "title"}, {SceneRouteCampaign, "campaign"}},
         SceneRouteTutorial, {"title"}, SceneRouteTitle},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteTutorial, {"campaign"}, SceneRouteCampaign},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteTitle, {"campaign"}, SceneRouteCampaign},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteEndless, {"campaign"}, SceneRouteCampaign},
        {"endless never stands in", {{SceneRouteEndless, "endless"}}, SceneRouteCampaign, {"fallback"},
         std::nullopt},
        {"nothing yet", {}, SceneRouteTitle, {"fallback"}, std::nullopt},
        {"a failing scene", {{SceneRouteTitle, ""}, {SceneRouteCampaign, "campaign"}}, SceneRouteTitle,
         {"failed", "campaign"}, SceneRouteTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tried.clear();
        const SceneRoutes routes = table(c.registered, true);
        engine::LogCapture log;
        EXPECT_NE(routes.create(c.asked), nullptr);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(routes.resolve(c.asked), c.resolved);
    }
}

TEST_F(RouteStandIns, NothingThatBuildsGivesNoScene) {
    const SceneRoutes empty = table({}, false);
    EXPECT_EQ(empty.create(SceneRouteCampaign), nullptr);
    engine::LogCapture log;
    // The title is asked for and the campaign stands in, so the log must name the campaign, the
    // scene that failed, and not the one requested.
    const SceneRoutes failing = table({{SceneRouteCampaign, ""}}, false);
    EXPECT_EQ(failing.create(SceneRouteTitle), nullptr);
    EXPECT_TRUE(log.contains("campaign scene could not be built"));

    SceneRoutes removed = table({{SceneRouteTitle, "title"}}, false);
    removed.set(SceneRouteTitle, nullptr);
    EXPECT_FALSE(removed.has(SceneRouteTitle));
    EXPECT_EQ(removed.create(SceneRouteTitle), nullptr);
}

}  // namespace
