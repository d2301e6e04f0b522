/*
 * Checks log() through LogCapture, which collects lines for as long as it is in scope, so a
 * capture must be created before the call it should see.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Log, CaptureCollectsFormattedLinesWithoutTheirNewline) {
    LogCapture capture;
    log("missing image \"%s\" (%d)", "res/a.png", 3);
    log("second\n");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "missing image \"res/a.png\" (3)");
    EXPECT_EQ(capture.lines()[1], "second");
    EXPECT_TRUE(capture.contains("res/a.png"));
    EXPECT_FALSE(capture.contains("res/b.png"));
}

TEST(Log, InnermostCaptureReceivesTheLinesAndTheOuterResumesAfter) {
    LogCapture outer;
    {
        LogCapture inner;
        log("inner");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    log("outer");
    // One line only: what went to the inner capture is not repeated in the outer one.
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0], "outer");
}

TEST(Log, VeryLongLinesAreCutNotOverrun) {
    LogCapture capture;
    std::string huge(5000, 'x');
    log("%s", huge.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    // 5000 characters go in and the first 1023 are kept, still as a single line.
    EXPECT_EQ(capture.lines()[0].size(), 1023u);
}
