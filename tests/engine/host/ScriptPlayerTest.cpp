/*
 * Checks at which frame a script's commands act, using controls that write down each call instead
 * of driving a game. The helper parses the text, then calls the player before each frame and
 * counts the frames itself, so each recorded line starts with the frame it fell in. A frame is
 * taken to last 0.1 s, which turns times in the scripts into small whole numbers of frames.
 * Failures of screenshots and dumps are counted by the player and do not stop the script.
 */
#include "engine/host/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records what the player does, frame by frame, as text.
class RecordingControls : public HostControls {
public:
    void injectTouch(TouchPhase phase, Vec2 p) override {
        // Indexed by the phase's number, so the order of the names has to follow the order of
        // TouchPhase.
        static const char* const kNames[] = {"began", "moved", "ended", "cancelled"};
        // Coordinates are cut to whole numbers, so scripts here should use points whose steps are
        // whole too.
        add(std::string(kNames[int(phase)]) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void injectKey(KeyCode key, bool pressed) override {
        add(std::string(pressed ? "press " : "release ") + std::to_string(int(key)));
    }
    bool saveScreenshot(const std::string& path) override {
        add("shot " + path);
        // This one name stands for a picture that cannot be written.
        return path != "fail.png";
    }
    void enterBackground() override { add("background"); }
    void enterForeground() override { add("foreground"); }
    float frameSeconds() const override { return 0.1f; }

    void add(const std::string& e) { events.push_back("f" + std::to_string(frame) + " " + e); }
    std::vector<std::string> events;
    // Moved on by the loop that calls the player, never by the player itself.
    int frame = 0;
};

// Returns the recorded events. The frame count is the number of times beforeFrame asked for
// another frame; the final call, which returns false, can still carry out commands but adds no
// frame.
std::vector<std::string> play(const std::string& text, int* frames = nullptr, int* failures = nullptr) {
    HostScript script = HostScript::parse(text);
    EXPECT_TRUE(script.error.empty()) << script.error;
    RecordingControls controls;
    ScriptPlayer player(script, controls);
    while (player.beforeFrame()) ++controls.frame;
    EXPECT_TRUE(player.isFinished());
    if (frames) *frames = controls.frame;
    if (failures) *failures = player.failures();
    return controls.events;
}

// Each tap takes two frames, and the second one begins on the frame after the first one's release.
TEST(ScriptPlayer, TapsPressAndReleaseOnConsecutiveFrames) {
    EXPECT_EQ(play("tap 10 20\ntap 30 40\n"),
              (std::vector<std::string>{"f0 began 10,20", "f1 ended 10,20", "f2 began 30,40", "f3 ended 30,40"}));
}

// 0.4 s at 0.1 s a frame gives four moves of 40 / 4 = 10 points. The end shares frame 4 with the
// last move, at the same point.
TEST(ScriptPlayer, DragsMoveInEvenStepsOverTheirTime) {
    EXPECT_EQ(play("drag 0 0 40 0 0.4\n"),
              (std::vector<std::string>{"f0 began 0,0", "f1 moved 10,0", "f2 moved 20,0", "f3 moved 30,0",
                                        "f4 moved 40,0", "f4 ended 40,0"}));
}

TEST(ScriptPlayer, WaitsAndFramesLetTimeRunAndInstantCommandsShareAFrame) {
    int frames = 0, failures = 0;
    auto events = play("wait 0.3\nscreenshot a.png\nbackground\nforeground\nframes 2\nkey space\nscreenshot fail.png\n",
                       &frames, &failures);
    // The wait uses up frames 0 to 2, so three instant commands share frame 3. Two more frames
    // lead to 5, where the key goes down; it comes up on 6, and the last picture is taken on 7.
    EXPECT_EQ(events, (std::vector<std::string>{"f3 shot a.png", "f3 background", "f3 foreground",
                                                "f5 press 3", "f6 release 3", "f7 shot fail.png"}));
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(failures, 1);
}

TEST(ScriptPlayer, DumpsGoToTheHandlerAndCountAsFailuresWithoutOne) {
    HostScript script = HostScript::parse("wait 0.2\ndump a.json\ndump b.json\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    RecordingControls controls;
    ScriptPlayer player(script, controls);
    std::vector<std::string> dumps;
    player.setDumpHandler([&](const std::string& path) {
        dumps.push_back("f" + std::to_string(controls.frame) + " " + path);
        // The second dump reports failure, which is counted once. Both still run, on the frame
        // reached after 0.2 s.
        return path != "b.json";
    });
    while (player.beforeFrame()) ++controls.frame;
    EXPECT_EQ(dumps, (std::vector<std::string>{"f2 a.json", "f2 b.json"}));
    EXPECT_EQ(player.failures(), 1);

    // Without a handler there is nobody to write the dumps, so both count as failed and the player
    // still runs to its end.
    RecordingControls bare;
    ScriptPlayer unhandled(script, bare);
    while (unhandled.beforeFrame()) {}
    EXPECT_EQ(unhandled.failures(), 2);
}

TEST(ScriptPlayer, AnEmptyScriptIsFinishedAtOnce) {
    // Starts at a value no run can give, so the 0 below must have been written by play.
    int frames = -1;
    EXPECT_TRUE(play("# nothing\n", &frames).empty());
    EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace engine
