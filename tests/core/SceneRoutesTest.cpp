#include "core/SceneRoutes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScopedSceneRoutes.h"

using enum SceneRoute;

namespace {

// Starts and ends each test with a reset of the shared Director. The builders made by table()
// point back to this fixture, so a table must not be used after it is gone.
struct RouteStandIns : public ::testing::Test {
    RouteStandIns() { engine::Director::getInstance().reset(); }
    ~RouteStandIns() override { engine::Director::getInstance().reset(); }

    // Registers `routes`, each building a scene and noting its name ("" registers a failing one).
    SceneRoutes table(const std::vector<std::pair<SceneRoute, std::string>>& routes, bool fallback) {
        SceneRoutes t;
        for (const auto& [route, name] : routes) {
            // The name is captured by copy: several callers pass a temporary list, which is gone
            // by the time create() runs the builder.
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
    // With only campaign registered, a request for the tutorial passes over tutorial and title and
    // notes just "campaign": an unregistered route leaves no entry. A registered builder that
    // returns null does leave one, hence "failed", "campaign" in the last row. The chain runs one
    // way, as campaign does not borrow endless.
    const Case cases[] = {
        {"all there", {{SceneRouteTutorial, "tutorial"}, {SceneRouteTitle, "title"}, {SceneRouteCampaign, "campaign"},
                       {SceneRouteEndless, "endless"}},
         SceneRouteEndless, {"endless"}, SceneRouteEndless},
        {"no tutorial yet", {{SceneRouteTitle, "title"}, {SceneRouteCampaign, "campaign"}},
         SceneRouteTutorial, {"title"}, SceneRouteTitle},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteTutorial, {"campaign"}, SceneRouteCampaign},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteTitle, {"campaign"}, SceneRouteCampaign},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteEndless, {"campaign"}, SceneRouteCampaign},
        {"campaign only", {{SceneRouteCampaign, "campaign"}}, SceneRouteGoldRush, {"campaign"}, SceneRouteCampaign},
        {"no credits yet", {{SceneRouteTitle, "title"}, {SceneRouteCampaign, "campaign"}}, SceneRouteCredits,
         {"title"}, SceneRouteTitle},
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
        // resolve() goes by what is registered, not by what builds: in the last case it answers
        // title, although create() got its scene from campaign.
        EXPECT_EQ(routes.resolve(c.asked), c.resolved);
    }
}

TEST_F(RouteStandIns, NothingThatBuildsGivesNoScene) {
    const SceneRoutes empty = table({}, false);
    EXPECT_EQ(empty.create(SceneRouteCampaign), nullptr);
    engine::LogCapture log;
    // Title is not registered, so the request below moves on to campaign, whose builder returns
    // null. The log must name campaign, the route that failed, not title, the one asked for.
    const SceneRoutes failing = table({{SceneRouteCampaign, ""}}, false);
    EXPECT_EQ(failing.create(SceneRouteTitle), nullptr);
    EXPECT_TRUE(log.contains("campaign scene could not be built"));

    SceneRoutes removed = table({{SceneRouteTitle, "title"}}, false);
    // A null builder takes the route out of the table, rather than leaving an entry that fails
    // when called.
    removed.set(SceneRouteTitle, nullptr);
    EXPECT_FALSE(removed.has(SceneRouteTitle));
    EXPECT_EQ(removed.create(SceneRouteTitle), nullptr);
}

TEST_F(RouteStandIns, TheTutorialTakesItsNextPageAndServesItsRoute) {
    SceneRoutes routes = table({{SceneRouteTitle, "title"}}, false);
    std::vector<std::string> pages;
    routes.setTutorial([&pages](const std::string& nextPage) {
        pages.push_back(nextPage);
        return engine::Scene::create();
    });
    EXPECT_NE(routes.createTutorial("ENDLESS_PAGE_KEY"), nullptr);
    // Asked for as a plain route, the tutorial's builder still runs, but with an empty next page.
    EXPECT_NE(routes.create(SceneRouteTutorial), nullptr);
    EXPECT_EQ(pages, (std::vector<std::string>{"ENDLESS_PAGE_KEY", ""}));
    EXPECT_TRUE(tried.empty());

    routes.setTutorial(nullptr);
    EXPECT_FALSE(routes.has(SceneRouteTutorial));
    // The page key goes no further on this path, since the title's builder takes no argument.
    EXPECT_NE(routes.createTutorial("ENDLESS_PAGE_KEY"), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string>{"title"})) << "without a tutorial the title screen stands in";
}

TEST_F(RouteStandIns, TheMenuSlotBuildsWhatIsRegisteredOrNothing) {
    SceneRoutes routes;
    engine::LogCapture log;
    EXPECT_EQ(routes.createMenu({}), nullptr);
    EXPECT_TRUE(log.contains("no in-game menu"));

    std::string page;
    int score = 0;
    routes.setMenu([&](const MenuOpening& opening) -> engine::Node* {
        page = opening.pageKey;
        score = opening.score;
        return engine::Scene::create();
    });
    EXPECT_NE(routes.createMenu({.pageKey = "CAMPAIGN_PAGE_KEY", .score = 42}), nullptr);
    EXPECT_EQ(page, "CAMPAIGN_PAGE_KEY");
    EXPECT_EQ(score, 42);
}

TEST_F(RouteStandIns, TheSharedTableIsTheInstalledOneOrAnEmptyOne) {
    EXPECT_EQ(SceneRoutes::shared().create(SceneRouteCampaign), nullptr) << "nothing installed";
    {
        quonta::test::ScopedSceneRoutes scoped;
        scoped.routes.set(SceneRouteCampaign, [] { return engine::Scene::create(); });
        // Compares addresses: shared() must hand out the installed table itself, not a copy of it.
        EXPECT_EQ(&SceneRoutes::shared(), &scoped.routes);
        EXPECT_NE(SceneRoutes::shared().create(SceneRouteTitle), nullptr);
    }
    EXPECT_EQ(SceneRoutes::shared().create(SceneRouteCampaign), nullptr) << "the scope put the empty one back";
}

}  // namespace
