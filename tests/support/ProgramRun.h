#pragma once
// Runs a program the way end-to-end tests do: stdout and stderr into files, optionally killed
// with SIGKILL a given number of seconds after its start (if it still runs), then reaped.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quonta::test {

struct ProgramRun {
    bool started = false;
    bool killed = false;
    int exitCode = -1;  // when it exited on its own
    double seconds = 0;
};

// `args[0]` is the program. `workingFolder` (when not empty) is where it starts.
inline ProgramRun runProgram(std::vector<std::string> args, const std::string& stdoutFile,
                             const std::string& stderrFile, std::optional<double> killAfter,
                             const std::string& workingFolder = "") {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&files, workingFolder.c_str());
    posix_spawn_file_actions_addopen(&files, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun r;
    const auto begun = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return r;
    r.started = true;
    if (killAfter) {
        std::this_thread::sleep_for(std::chrono::duration<double>(*killAfter));
        kill(pid, SIGKILL);  // harmless when it has already exited: it is not reaped yet
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace quonta::test
