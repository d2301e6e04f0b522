/*
 * Checks two agreements with the program around the game. The symbol a native method is exported
 * under must match the class name the game uses, and requests posted by another thread must wait
 * for the engine's thread and keep their order. For the second, a thread fills the queue, which is
 * then started on the director's scheduler and run by mainLoop.
 */
#include "bridge/jni/HostActivity.h"

#include "bridge/jni/HostRequests.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The # operator takes its argument unexpanded, so a second macro is needed to expand
// QUONTA_HOST_NATIVE before it is turned into text.
#define QUONTA_SPELL(x) #x
#define QUONTA_SPELL_EXPANDED(x) QUONTA_SPELL(x)

// The JNI rule for a native method's symbol: "Java_", the class with "/" as "_" and "_" as "_1".
std::string jniSymbol(const std::string& className, const std::string& method) {
    std::string symbol = "Java_";
    for (char c : className) {
        // For example, class a/b_c with method m gives Java_a_b_1c_m.
        if (c == '/') symbol += '_';
        else if (c == '_') symbol += "_1";
        else symbol += c;
    }
    return symbol + "_" + method;
}

TEST(HostActivity, TheExportedNamesBelongToTheClassTheGameCalls) {
    EXPECT_EQ(QUONTA_SPELL_EXPANDED(QUONTA_HOST_NATIVE(localizedString)),
              jniSymbol(kHostActivityClass, "localizedString"));
}

TEST(HostRequests, RunOnTheEnginesThreadInOrderAndNoneIsLost) {
    jni::HostRequests queue;
    std::vector<std::string> ran;
    std::thread host([&] {
        queue.post([&] { ran.push_back("first"); });
        queue.post(nullptr);  // nothing to run: dropped
        queue.post([&] {
            ran.push_back("second");
            queue.post([&] { ran.push_back("posted while running"); });
        });
    });
    host.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the posting thread";
    // Three posts were made, but the null one was dropped; the nested one is posted only when
    // "second" runs.
    EXPECT_EQ(queue.pendingCount(), 2u);

    engine::Director& director = engine::Director::getInstance();
    director.reset();
    queue.startOn(director.getScheduler());
    director.mainLoop(1.f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    director.mainLoop(1.f / 60);
    EXPECT_EQ(ran.back(), "posted while running") << "a request posted by a request waits a frame";
    EXPECT_EQ(queue.pendingCount(), 0u);
    director.reset();
}

}  // namespace
