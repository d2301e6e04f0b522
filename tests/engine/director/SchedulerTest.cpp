/*
 * Steps a scheduler by hand and checks on which frames its timers call back. run() counts a frame
 * before it calls update, so the callback from record() notes the frame being updated, starting at
 * 1. At 60 frames a second, an interval of 0.5 s falls due on frame 30. The tests share one target
 * address and tell its timers apart by key.
 */
#include "engine/director/Scheduler.h"

#include <gtest/gtest.h>

#include "tests/engine/director/DirectorFixture.h"

using namespace engine;
using enginetest::kFrame;

namespace {

// A bare scheduler stepped by hand: frames at which each call came.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> calls;
    std::vector<float> dts;
    int target = 0;  // any address serves as a target

    Scheduler::Callback record() {
        return [this](float dt) {
            calls.push_back(frame);
            dts.push_back(dt);
        };
    }
    void run(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            scheduler.update(dt);
        }
    }
};

}  // namespace

TEST_F(SchedulerTest, TimersFireOnTheFrameTheirTimeFallsDue) {
    // Frame numbers are delay plus interval: the third case waits 2 s (120 frames), then 3 s more
    // (180), giving 120 and 300. The repeat count excludes the first call, so 2 gives three calls.
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    } cases[] = {
        {"every second, no delay: first tick one interval later", 1.f, Scheduler::kRepeatForever, 0.f, 200, {60, 120, 180}},
        {"once after 0.1 s", 0.f, 0, 0.1f, 60, {6}},
        {"hint: after 2 s, then once more 3 s later", 3.f, 1, 2.f, 600, {120, 300}},
        {"every frame", 0.f, 2, 0.f, 10, {1, 2, 3}},
        {"0.3 s, three calls", 0.3f, 2, 0.f, 120, {18, 36, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        frame = 0;
        scheduler.schedule(record(), &target, c.interval, c.repeat, c.delay, false, "t");
        run(c.frames);
        EXPECT_EQ(calls, c.expected);
        scheduler.unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, ShortIntervalsCatchUpWithinALongFrame) {
    // A progress bar refreshed every 0.01 s must keep real time at 60 frames a second.
    scheduler.schedule(record(), &target, 0.01f, Scheduler::kRepeatForever, 0.f, false, "bar");
    run(60);
    // 60 frames make one second, which holds 100 intervals of 0.01 s; float rounding may shift the
    // count by one.
    EXPECT_NEAR(double(calls.size()), 100.0, 1.0);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 0.01f);
}

TEST_F(SchedulerTest, ATimerUnscheduledInItsOwnCallbackNeverFiresAgain) {
    scheduler.schedule(
        [this](float) {
            calls.push_back(frame);
            scheduler.unschedule("self", &target);
        },
        &target, 0.01f, Scheduler::kRepeatForever, 0.f, false, "self");
    run(5);
    EXPECT_EQ(calls, (std::vector<int>{1})) << "not even the catch-up calls of the same frame";
    EXPECT_EQ(scheduler.getScheduledCount(), 0u);
}

TEST_F(SchedulerTest, ATimerScheduledDuringUpdateStartsOnTheNextFrame) {
    // Both timers are due at their first update: the adder runs on frame 1, and the timer it adds
    // waits for frame 2 instead of joining the update in progress.
    scheduler.schedule(
        [this](float) { scheduler.schedule(record(), &target, 0.f, 0, 0.f, false, "late"); }, &target, 0.f, 0, 0.f,
        false, "adder");
    run(3);
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesTheTimer) {
    scheduler.schedule(record(), &target, 0.1f, Scheduler::kRepeatForever, 0.f, false, "k");
    scheduler.schedule(record(), &target, 0.5f, 0, 0.f, false, "k");
    // 0.5 s is 30 frames; had the 0.1 s timer survived, calls would start at frame 6.
    run(60);
    EXPECT_EQ(calls, (std::vector<int>{30}));
    int other = 0;
    scheduler.schedule(record(), &other, 0.f, 0, 0.f, false, "k");
    EXPECT_TRUE(scheduler.isScheduled("k", &other));
    EXPECT_FALSE(scheduler.isScheduled("k", &target)) << "keys belong to their target";
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirProgress) {
    scheduler.schedule(record(), &target, 1.f, Scheduler::kRepeatForever, 0.f, false, "tick");
    run(30);
    scheduler.pauseTarget(&target);
    // The paused frames do not count towards the second: 30 before and 30 after make 60, so the
    // call lands on frame 160.
    run(100);
    EXPECT_TRUE(calls.empty());
    scheduler.resumeTarget(&target);
    run(30);
    EXPECT_EQ(calls, (std::vector<int>{160}));
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    scheduler.setTimeScale(0.5f);
    scheduler.schedule(record(), &target, 1.f, 0, 0.f, false, "slow");
    // At half speed 1 s takes 120 frames, so 119 are one short.
    run(119);
    EXPECT_TRUE(calls.empty());
    run(1);
    EXPECT_EQ(calls, (std::vector<int>{120}));
}
