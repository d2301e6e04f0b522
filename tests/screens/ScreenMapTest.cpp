// docs/screens.md, the hand-kept map of the screens, against the game: each route is served by
// the screen the map names, each move the map lists is made in the file it names, every open
// through the route table in the game's sources is on the map, and the picture draws the moves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/QuontaApp.h"
#include "core/SceneRoutes.h"
#include "engine/director/Director.h"
#include "engine/host/SceneProbe.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"

namespace {

namespace fs = std::filesystem;
// The paths in the map are relative to this folder, which the build passes in as a macro.
const fs::path kRoot = QUONTA_SOURCE_DIR;

// A file that cannot be opened gives an empty string and no error, so callers check for empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The cells of the table rows (lines starting with "|") after `heading`, up to the next heading;
// backticks dropped, the header and rule rows skipped.
std::vector<std::vector<std::string>> tableAfter(const std::string& doc, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    // A heading that is not in the document makes `substr` throw, which fails the test.
    std::istringstream lines(doc.substr(doc.find(heading)));
    std::string line;
    // Steps over the heading itself. It starts with "#" and would end the loop at once.
    std::getline(lines, line);
    bool header = true;
    while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
        if (line.rfind("|", 0) != 0) continue;
        // The first row is taken as the header whatever it holds. The rule row is known by its
        // start, "|---", with no space after the bar.
        if (header || line.rfind("|---", 0) == 0) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::string cell;
        // Without the leading bar there is no empty first cell, and the closing bar adds none at
        // the end. "| `a` | b |" gives "a" and "b".
        std::istringstream parts(line.substr(1));
        while (std::getline(parts, cell, '|')) {
            std::string clean;
            for (char c : cell)
                if (c != '`') clean += c;
            // Also right for a blank cell: nothing is found, so this erases the whole text, and
            // the next line then starts at npos + 1, which is 0.
            clean.erase(0, clean.find_first_not_of(' '));
            clean.erase(clean.find_last_not_of(' ') + 1);
            cells.push_back(clean);
        }
        rows.push_back(cells);
    }
    return rows;
}

// One row of the map's table of moves: the screen left, the screen opened, and the source file
// that does it.
struct Move {
    std::string from, to, source;
};

// Reads the map afresh for each test and splits it into the route table and the list of moves. The
// tests compare these with the running application, the sources and the drawn picture.
class ScreenMap : public ::testing::Test {
protected:
    void SetUp() override {
        doc = readFile(kRoot / "docs/screens.md");
        ASSERT_FALSE(doc.empty()) << "docs/screens.md is missing";
        for (const auto& row : tableAfter(doc, "## The route table")) {
            // The column count is checked before the cells are used by index. A failed assertion
            // here also keeps the test body from running.
            ASSERT_EQ(row.size(), 2u);
            routeScreens[row[0]] = row[1];
        }
        for (const auto& row : tableAfter(doc, "## Moves")) {
            ASSERT_EQ(row.size(), 5u);
            // Of the five columns, the first, third and fifth are kept.
            moves.push_back({row[0], row[2], row[4]});
        }
        ASSERT_FALSE(routeScreens.empty());
        ASSERT_FALSE(moves.empty());
    }

    // The route (its enum name, or "menu") that opens `screen`, or "" when none does.
    std::string routeOf(const std::string& screen) const {
        // Goes through the routes in order of name, so if two routes had the same screen, the
        // first would be returned.
        for (const auto& [route, name] : routeScreens)
            if (name == screen) return route;
        return "";
    }

    std::string doc;
    // From a route's enum name, or "menu", to the name of its screen.
    std::map<std::string, std::string> routeScreens;
    std::vector<Move> moves;
};

TEST_F(ScreenMap, EachRouteIsServedByTheScreenTheMapNames) {
    // The director is shared by the whole process, so it is reset here and again at the end to
    // keep other tests apart from this one.
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    engine::SettingsStore::openSharedInMemory();
    engine::test::RecordingAudioEngine audio;
    bridge::test::RecordingHost host;
    auto app = makeQuontaApplication({});
    const std::map<std::string, SceneRoute> routes = {
        {"SceneRouteTutorial", SceneRoute::SceneRouteTutorial}, {"SceneRouteTitle", SceneRoute::SceneRouteTitle},
        {"SceneRouteCampaign", SceneRoute::SceneRouteCampaign}, {"SceneRouteEndless", SceneRoute::SceneRouteEndless},
        {"SceneRouteGoldRush", SceneRoute::SceneRouteGoldRush}, {"SceneRouteCredits", SceneRoute::SceneRouteCredits},
    };
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(routeScreens.count(name), 1u) << "the map's route table lacks this route";
        // A route with no screen of its own may resolve to another route. Getting the same one
        // back shows that it is served directly.
        EXPECT_EQ(app->routes().resolve(route), std::optional<SceneRoute>(route)) << "a stand-in serves it";
        engine::Scene* scene = app->routes().create(route);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(engine::SceneProbe::of(scene).scene, routeScreens.at(name));
    }
    engine::Node* menu = app->routes().createMenu(MenuOpening{});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(engine::SceneProbe::className(*menu), routeScreens.at("menu"));
    // The one more is the menu, which has no enum value. As the rows for the six routes and the
    // menu were found above, seven in total means that the map has no row beyond them.
    EXPECT_EQ(routeScreens.size(), routes.size() + 1);
    // Ended while the audio engine and host declared above still exist, and before the director is
    // reset.
    app.reset();
    engine::Director::getInstance().reset();
}

TEST_F(ScreenMap, EachMoveIsMadeInTheFileItNames) {
    for (const Move& move : moves) {
        SCOPED_TRACE(move.from + " -> " + move.to + " in " + move.source);
        const std::string source = readFile(kRoot / move.source);
        ASSERT_FALSE(source.empty()) << "no such file";
        // Through the route table, or by the screen's own factory.
        const std::string route = routeOf(move.to);
        // The text to look for in the source: the menu and the tutorial have calls of their own,
        // the other routes are named by their enum value. A screen without a route gives an empty
        // string.
        const std::string opener = route == "menu"                 ? "createMenu("
                                   : route == "SceneRouteTutorial" ? "createTutorial("
                                                                   : route;
        // The check for empty is needed because searching for an empty string succeeds in every
        // file.
        const bool throughRoutes = !route.empty() && (source.find(opener) != std::string::npos ||
                                                      source.find(route) != std::string::npos);
        EXPECT_TRUE(throughRoutes || source.find(move.to + "::create") != std::string::npos);
    }
}

TEST_F(ScreenMap, EveryOpenThroughTheRouteTableIsOnTheMap) {
    const std::string call = "SceneRoutes::shared().";
    size_t opens = 0;
    for (const char* folder : {"app", "game", "items", "modes", "screens", "ui"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string file = fs::relative(entry.path(), kRoot).string();
            const std::string source = readFile(entry.path());
            // Walks through each place in the file where the table is used. Searching on from the
            // next character finds several opens in one file.
            for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
                // 80 characters are enough to hold the call's name and its route. Near the end of
                // the file `substr` returns what is left.
                const std::string rest = source.substr(at + call.size(), 80);
                std::string route;
                const std::string byRoute = "create(SceneRoute::";
                if (rest.rfind(byRoute, 0) == 0) {
                    // For "create(SceneRoute::SceneRouteTitle)" the prefix is 19 characters and
                    // the bracket is at 34, so the 15 between them give "SceneRouteTitle".
                    route = rest.substr(byRoute.size(), rest.find(')') - byRoute.size());
                } else if (rest.rfind("createTutorial(", 0) == 0) {
                    route = "SceneRouteTutorial";
                } else if (rest.rfind("createMenu(", 0) == 0) {
                    route = "menu";
                } else {
                    continue;  // not an open
                }
                // A route that the map lacks gives an empty name, which matches no listed move, so
                // the check below reports it.
                const std::string screen = routeScreens.count(route) ? routeScreens.at(route) : "";
                bool listed = false;
                // The file and the screen opened must match. The screen left is not compared, as
                // the source text does not tell it.
                for (const Move& move : moves) listed |= move.source == file && move.to == screen;
                EXPECT_TRUE(listed) << file << " opens " << route << " (" << screen << "), which the map lacks";
                ++opens;
            }
        }
    }
    // Keeps the test from passing because the scan found nothing, for instance after a change in
    // how the table is called.
    EXPECT_GT(opens, 5u) << "the scan finds the game's opens";
}

TEST_F(ScreenMap, ThePictureDrawsEveryMoveAndNothingElse) {
    const size_t start = doc.find("```mermaid");
    ASSERT_NE(start, std::string::npos);
    // The search for the closing fence starts 3 characters on, past the opening backticks, or it
    // would find the opening fence again.
    const std::string picture = doc.substr(start, doc.find("```", start + 3) - start);
    std::set<std::pair<std::string, std::string>> drawn, listed;
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);) {
        const size_t arrow = line.find("-->");
        if (arrow == std::string::npos) continue;
        std::string from = line.substr(0, arrow);
        from = from.substr(from.find_first_not_of(' '));
        // Cuts the name at a space or an opening bracket, so "Title(Title screen)" gives "Title".
        // A bare name is kept whole.
        from = from.substr(0, from.find_first_of(" ("));
        std::string to = line.substr(arrow + 3);
        // Drops the arrow's label, which stands between two bars: " |tap| Credits" is cut after
        // the second bar and trimmed to "Credits". What is left is taken whole, so the target must
        // be a bare name.
        if (to.find('|') != std::string::npos) to = to.substr(to.find('|', to.find('|') + 1) + 1);
        to.erase(0, to.find_first_not_of(' '));
        to.erase(to.find_last_not_of(' ') + 1);
        drawn.insert({from, to});
    }
    // The source file is left out and a set merges equal pairs, so two moves between the same
    // screens need one arrow.
    for (const Move& move : moves) listed.insert({move.from, move.to});
    // Comparing the sets finds both an arrow without a listed move and a move without an arrow.
    EXPECT_EQ(drawn, listed);
}

}  // namespace
