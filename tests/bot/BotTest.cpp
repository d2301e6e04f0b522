// The bot against screens written by hand: it presses what a person would, taps a chain's tiles
// and then the total, and gives up, naming the screen, when nothing moves on.

#include "bot/Bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One injected touch event. The list keeps them in the order the bot sent them, so a test can
// check phases as well as places.
struct Touch {
    engine::TouchPhase phase;
    engine::Vec2 at;
};

// Stands in for the host and only records what the bot does. Nothing recorded here changes the
// screen text a test hands out, so a press never makes the screen move on.
class RecordingControls final : public engine::HostControls {
public:
    void injectTouch(engine::TouchPhase phase, engine::Vec2 point) override { touches.push_back({phase, point}); }
    void injectKey(engine::KeyCode key, bool pressed) override {
        // Releases leave no entry, so one key stroke counts once.
        if (pressed) keys.push_back(key);
    }
    bool saveScreenshot(const std::string&) override { return false; }
    void enterBackground() override {}
    void enterForeground() override {}
    float frameSeconds() const override { return 1.f / 60; }

    // Where each touch ended (one tap each).
    std::vector<engine::Vec2> taps() const {
        // A touch that has begun but not ended is not counted, so a test must run enough frames
        // for a tap to finish before it reads this list.
        std::vector<engine::Vec2> out;
        for (const Touch& t : touches) {
            if (t.phase == engine::TouchPhase::TouchEnded) out.push_back(t.at);
        }
        return out;
    }
    std::vector<Touch> touches;
    std::vector<engine::KeyCode> keys;
};

const char kTitle[] =
    R"({"scene":"TitleScreen","overlays":[],"buttons":[{"title":"CAMPAIGN MODE","enabled":true,"x":160.0,"y":205.4},)"
    R"({"title":"TUTORIAL","enabled":true,"x":160.0,"y":55.1}]})";

// A board of 1s but for 4 + 5 along the bottom, its cells 40 points apart.
std::string boardScreen() {
    std::string json = R"({"scene":"HelloWorld","overlays":[],"buttons":[{"title":"MENU","enabled":true,"x":70,"y":60}],)"
                       R"("level":1,"score":0,"turns":0,"gold":0,"silver":0,"remainingSeconds":5,"runningTotal":0,)"
                       R"("selection":[],"runningTotalAt":{"x":160.0,"y":400.0},"board":[)";
    for (int i = 0; i < 25; ++i) {
        // Cell 0 is the 4, cell 1 the plus (op 2, number 0) and cell 2 the 5. The other cells hold
        // a 1, and digit cells carry op 5.
        const int number = i == 0 ? 4 : i == 2 ? 5 : i == 1 ? 0 : 1;
        const int op = i == 1 ? 2 : 5;
        // Cells count from the bottom left, five to a row: cell 7 gets x = 40 * 2 = 80 and y = 40
        // * 1 = 40. The comma goes before each cell but the first, which keeps the array valid
        // JSON.
        json += std::string(i ? "," : "") + "{\"index\":" + std::to_string(i) + ",\"op\":" + std::to_string(op) +
                ",\"number\":" + std::to_string(number) + ",\"stoneDirection\":0,\"spare\":0,\"gold\":0,\"x\":" +
                std::to_string(40 * (i % 5)) + ",\"y\":" + std::to_string(40 * (i / 5)) + "}";
    }
    return json + R"(],"touchLive":true,"goals":[{"id":3,"text":"Reach 1000 points score.","progress":0,"target":1,"done":false}]})";
}

// Steps the bot until it asks to stop or `most` frames have run. The frame on which beforeFrame()
// returns false is not counted, so a result below `most` means the bot ended the run itself.
int runFrames(bot::Bot& player, int most) {
    int n = 0;
    while (n < most && player.beforeFrame()) ++n;
    return n;
}

TEST(Bot, PressesCampaignModeOnTheTitleScreen) {
    RecordingControls controls;
    bot::BotLog log;
    bot::Bot player({}, controls, [] { return std::string(kTitle); }, log);
    runFrames(player, 3);
    ASSERT_FALSE(controls.taps().empty());
    // The place comes from the button's own x and y in the screen text. TUTORIAL is enabled too,
    // at y 55.1, so this also shows which button was preferred.
    EXPECT_EQ(controls.taps()[0], engine::Vec2(160.f, 205.4f));
}

TEST(Bot, TapsTheChainsTilesThenTheTotal) {
    RecordingControls controls;
    bot::BotLog log;
    // Built once and captured by reference, so it has to outlive the bot that reads it.
    const std::string screen = boardScreen();
    bot::Bot player({}, controls, [&] { return screen; }, log);
    runFrames(player, 12);
    const std::vector<engine::Vec2> taps = controls.taps();
    // The chain 4 + 5 takes three taps and the total a fourth. The assertion also guards the
    // back() call and the loop below, which leaves out the last tap because that one is the total
    // and not a tile.
    ASSERT_GE(taps.size(), 4u);
    EXPECT_EQ(taps.back(), engine::Vec2(160.f, 400.f)) << "the total is tapped last";
    // The chain's numbers sit in the bottom row (y 0) or above; every tile tapped holds a cell.
    for (size_t i = 0; i + 1 < taps.size(); ++i) EXPECT_EQ(int(taps[i].x) % 40, 0);
    // taps() looks only at where touches end, so the start of the first one is checked on the raw
    // list.
    EXPECT_EQ(controls.touches.front().phase, engine::TouchPhase::TouchBegan);
}

TEST(Bot, GivesUpNamingTheScreenWhenNothingMovesOn) {
    RecordingControls controls;
    bot::BotLog log;
    bot::BotOptions options;
    // The title screen never changes here, so every press is one that leads nowhere. The low limit
    // brings the bot to its giving-up point quickly.
    options.stuckActions = 5;
    bot::Bot player(options, controls, [] { return std::string(kTitle); }, log);
    // The 10000 is a ceiling that keeps a bot which never stops from hanging the test.
    const int frames = runFrames(player, 10000);
    EXPECT_LT(frames, 10000) << "it stops by itself";
    EXPECT_TRUE(player.hasStopped());
    EXPECT_EQ(player.exitCode(), 3);
    // The message has to name both the scene and the button on offer, so that a stopped run can be
    // understood from its message alone.
    EXPECT_NE(player.message().find("TitleScreen"), std::string::npos) << player.message();
    EXPECT_NE(player.message().find("CAMPAIGN MODE"), std::string::npos) << player.message();
}

TEST(Bot, GivesUpOnAScreenThatWaitsForeverToo) {
    RecordingControls controls;
    bot::BotLog log;
    bot::BotOptions options;
    // No touch is made in this test, so a limit on actions could not end the run. The limit on
    // frames has to.
    options.stuckFrames = 200;
    // A board that never takes a touch: the bot only waits, and still stops.
    std::string screen = boardScreen();
    // The 16 is the length of "touchLive":true with its quotes. If boardScreen() spelled the field
    // otherwise, find() would give npos and replace() would throw, so the test cannot pass on an
    // unchanged board.
    screen.replace(screen.find("\"touchLive\":true"), 16, "\"touchLive\":false");
    bot::Bot player(options, controls, [&] { return screen; }, log);
    EXPECT_LT(runFrames(player, 10000), 10000);
    EXPECT_EQ(player.exitCode(), 3);
    EXPECT_TRUE(controls.touches.empty());
    EXPECT_NE(player.message().find("HelloWorld"), std::string::npos) << player.message();
}

// The game-over panel over a board, with the streak at `progress` of 60 and `gold` coins.
std::string gameOver(int progress, int gold) {
    // The panel is made by editing boardScreen()'s text in place. Each search below must match
    // that text to the letter, so a change there needs the same change here.
    std::string json = boardScreen();
    json.replace(json.find(R"("overlays":[],"buttons":[{"title":"MENU","enabled":true,"x":70,"y":60}])"),
                 std::string(R"("overlays":[],"buttons":[{"title":"MENU","enabled":true,"x":70,"y":60}])").size(),
                 R"("overlays":["GameOver"],"buttons":[{"title":"USE ITEM","enabled":true,"x":160,"y":200},)"
                 R"({"title":"START NEW GAME","enabled":true,"x":160,"y":150}])");
    // Every cell has a "gold":0 as well. find() returns the first match, which is the coin count
    // because it is written before the board.
    json.replace(json.find("\"gold\":0"), 8, "\"gold\":" + std::to_string(gold));
    const std::string goal = R"({"id":3,"text":"Reach 1000 points score.","progress":0,"target":1,"done":false})";
    // The score goal becomes an open streak goal with a target of 60, the only goal on the screen.
    json.replace(json.find(goal), goal.size(),
                 R"({"id":43,"text":"Make nine 60 times in a row.","progress":)" + std::to_string(progress) +
                     R"(,"target":60,"done":false})");
    return json;
}

TEST(Bot, SpendsItemsOnAGameOverOnlyForAStreakItsCoinsCanCarry) {
    struct Case {
        int progress, gold;
        engine::Vec2 pressed;
    };
    // USE ITEM sits at y 200 and START NEW GAME at y 150. A streak of 40 with 200 coins is worth
    // an item. A streak of 2 is not, even with 500 coins, and a streak of 40 with only 20 coins
    // starts a new game as well.
    for (const Case& c : {Case{40, 200, {160, 200}}, Case{2, 500, {160, 150}}, Case{40, 20, {160, 150}}}) {
        RecordingControls controls;
        bot::BotLog log;
        const std::string screen = gameOver(c.progress, c.gold);
        bot::Bot player({}, controls, [&] { return screen; }, log);
        runFrames(player, 3);
        ASSERT_FALSE(controls.taps().empty());
        EXPECT_EQ(controls.taps()[0], c.pressed) << "streak " << c.progress << ", gold " << c.gold;
    }
}

TEST(Bot, StopsWithSuccessAtTheClosingScene) {
    RecordingControls controls;
    bot::BotLog log;
    // The scene offers no button, so the bot must end on the scene's name and not on a press.
    bot::Bot player({}, controls, [] { return std::string(R"({"scene":"GameEndScene","overlays":[],"buttons":[]})"); },
                    log);
    runFrames(player, 10);
    EXPECT_TRUE(player.hasStopped());
    // Reaching the end gives 0, where the tests that get stuck expect 3.
    EXPECT_EQ(player.exitCode(), 0);
}

}  // namespace
