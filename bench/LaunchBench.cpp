// What starting the game costs before its first frame: the whole launch on a first run (preload
// of the twelve effects from disk with the real audio engine on SDL's dummy driver, view set-up,
// first-run settings flushed to a real file, first scene), and the UTC calendar conversion the
// gold-rush cooldown uses, through the time-zone switch and by arithmetic.
#include "app/QuontaApp.h"
#include "bench/BenchSupport.h"
#include "ui/Utilities.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

namespace {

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
