// What starting the game costs. The whole program, `quonta --headless --frames 1`, from its start
// to its exit, on a first launch (an empty data folder: the tutorial opens) and on a later one
// (a store from earlier runs), with the peak resident memory of each run. Then, inside one
// process: the launch on a first run (preload of the twelve effects from disk with the real audio
// engine on SDL's dummy driver, view set-up, first-run settings flushed to a real file, first
// scene), and the UTC calendar conversion the gold-rush cooldown uses, through the time-zone
// switch and by arithmetic.
#include "app/QuontaApp.h"
#include "bench/BenchSupport.h"
#include "ui/Utilities.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

#ifdef QUONTA_PROGRAM

// One run of the program: its wall time from spawn to exit, its peak resident set.
struct ProgramRun {
    double milliseconds = 0;
    double residentMegabytes = 0;
    bool succeeded = false;
};

ProgramRun runProgram(const std::string& dataDir) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("QUONTA_RESOURCE_ROOT", QUONTA_SOURCE_DIR, 1);
    std::vector<std::string> args{QUONTA_PROGRAM, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUONTA_PROGRAM, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.residentMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times runs in `dataDir(i)` for iteration i and reports the medians beside their goals.
template <typename DataDir>
void timeProgramRuns(benchmark::State& state, DataDir dataDir, const char* goal) {
    std::vector<double> times, resident;
    int i = 0;
    for (auto _ : state) {
        const ProgramRun run = runProgram(dataDir(i++));
        if (!run.succeeded) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(run.milliseconds / 1000.0);
        times.push_back(run.milliseconds);
        resident.push_back(run.residentMegabytes);
    }
    state.counters["median_ms"] = median(times);
    state.counters["rss_MB"] = median(resident);
    state.SetLabel(goal);
}

// A first launch: every run gets an empty data folder of its own.
void BM_ProgramStartFresh(benchmark::State& state) {
    const bench::TempFolder scratch{"quonta-start-fresh"};
    const fs::path root = scratch.path;
    timeProgramRuns(state, [&](int i) { return (root / std::to_string(i)).string(); },
                    "goal: median_ms <= 80, rss_MB <= 40");
}
BENCHMARK(BM_ProgramStartFresh)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// A later launch: the store two earlier runs left (the tutorial's, then the title's).
void BM_ProgramStartExisting(benchmark::State& state) {
    const bench::TempFolder scratch{"quonta-start-existing"};
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        if (!runProgram(scratch.path).succeeded) {
            state.SkipWithError("the program did not make its store");
            return;
        }
    }
    timeProgramRuns(state, [&](int) { return scratch.path; }, "goal: median_ms <= 60, rss_MB <= 40");
}
BENCHMARK(BM_ProgramStartExisting)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

#endif  // QUONTA_PROGRAM

void useSourceResources() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::getInstance().setResourceRoot(QUONTA_SOURCE_DIR);
}

void BM_FirstLaunch(benchmark::State& state) {
    useSourceResources();
    const bench::TempFolder scratch{"quonta-launch-bench"};
    const fs::path root = scratch.path;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::getInstance().reset();
        engine::AudioEngine::getInstance().end();  // every launch preloads from cold
        const fs::path folder = root / std::to_string(run++);
        engine::SettingsStore::openShared(folder.string());
        state.ResumeTiming();

        QuontaApp app(SceneRoutes{});
        app.routes().setFallback([] { return engine::Scene::create(); });
        benchmark::DoNotOptimize(app.launch());

        state.PauseTiming();
        engine::Director::getInstance().reset();
        state.ResumeTiming();
    }
    engine::SettingsStore::openSharedInMemory();
    engine::AudioEngine::getInstance().end();
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

// The part of the launch spent reading and decoding the effects (the music file among them).
void BM_PreloadSoundEffects(benchmark::State& state) {
    useSourceResources();
    for (auto _ : state) {
        state.PauseTiming();
        engine::AudioEngine::getInstance().end();
        state.ResumeTiming();
        Utilities::preloadSoundEffects();
    }
    engine::AudioEngine::getInstance().end();
}
BENCHMARK(BM_PreloadSoundEffects)->Unit(benchmark::kMillisecond);

std::tm sampleTime() {
    std::tm time{};
    time.tm_year = 2031 - 1900;
    time.tm_mon = 6;
    time.tm_mday = 14;
    time.tm_hour = 17;
    time.tm_min = 3;
    time.tm_sec = 59;
    return time;
}

void BM_MyTimegm(benchmark::State& state) {
    setenv("TZ", "Europe/Paris", 1);
    for (auto _ : state) {
        std::tm time = sampleTime();
        benchmark::DoNotOptimize(Utilities::my_timegm(&time));
    }
    unsetenv("TZ");
}
BENCHMARK(BM_MyTimegm);

void BM_UtcSeconds(benchmark::State& state) {
    const std::tm time = sampleTime();
    for (auto _ : state) benchmark::DoNotOptimize(Utilities::utcSeconds(time));
}
BENCHMARK(BM_UtcSeconds);

}  // namespace
