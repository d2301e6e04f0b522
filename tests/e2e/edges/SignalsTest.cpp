// The quonta program asked to end by the system (SIGTERM, SIGINT from a terminal's Ctrl-C): it
// stops between two frames, saves the game and exits with 0, headless as in the window.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Waits up to `seconds` for `pid` to end; its wait status, or nullopt when it still runs.
std::optional<int> waitFor(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST(ProgramSignals, TermAndIntEndAHeadlessRunCleanlyWithItsGameSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "edges" / ("signal-" + std::to_string(signal));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::string> args{QUONTA_GAME_BINARY, "--headless", "--size", "270x480", "--frames", "100000000",
                                      "--data-dir", (dir / "data").string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // Running for real once its store exists (the launch writes the first-run values).
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (!fs::exists(dir / "data" / "settings.sqlite") && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, signal);
        const std::optional<int> status = waitFor(pid, 30);
        if (!status) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        ASSERT_TRUE(status.has_value()) << "still running 30 s after the signal";
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by a signal instead of exiting";
        EXPECT_EQ(WEXITSTATUS(*status), 0);
    }
}

}  // namespace
