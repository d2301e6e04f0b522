// The play screen as a phone draws it: a 1080 x 1920 window on the GL renderer (SDL's offscreen
// video driver, OpenGL through Mesa, so no display is needed), against clearing and presenting
// an empty frame on the same window in the same run. The ratio of the two is the figure that
// stays meaningful on a machine of another speed; draw calls and triangles are counted per frame.
// Two frames: the board as it is played, and the same screen under the level's goals, which
// open over it at the start of every level.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/GameRandom.h"
#include "core/StoredKeys.h"
#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "game/HelloWorld.h"

namespace {

using engine::Director;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void playScreenFrameOnGl(benchmark::State& state, bool withGoals) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::backend::Window* window = nullptr;
    engine::backend::Canvas* canvas = nullptr;
    if (engine::backend::initialise()) window = engine::backend::createWindow("bench", kWidth, kHeight);
    if (window) canvas = engine::backend::createWindowCanvas(window, /*vsync=*/false);
    if (!canvas) {
        state.SkipWithError("no GL window (offscreen video driver)");
        engine::backend::destroyWindow(window);
        return;
    }
    {
        engine::SdlRenderer renderer(canvas);
        Director& director = Director::getInstance();
        director.reset();
        engine::FileUtils::getInstance().setResourceRoot(QUONTA_SOURCE_DIR);
        engine::SettingsStore::openSharedInMemory();
        engine::SettingsStore::getInstance().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        if (!withGoals) {
            engine::SettingsStore::getInstance().setBool(
                StoredKeys::levelGoalsSeenKey(StoredKeys::CAMPAIGN_KEY_PREFIX, 1), true);
        }
        GameRandom::useSeed(7);
        director.setFrameSize(kWidth, kHeight);
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(750.f / 320.f);
        director.setRenderer(&renderer);
        director.runWithScene(HelloWorld::createScene());
        for (int i = 0; i < 60; ++i) director.mainLoop(1.f / 60), engine::backend::present(canvas);

        double frameMs = 0, emptyMs = 0;
        long frames = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            director.mainLoop(1.f / 60);
            engine::backend::finishCanvas(canvas);
            engine::backend::present(canvas);
            frameMs += millisSince(start);
            start = Clock::now();
            engine::backend::clearCanvas(canvas, engine::Color4B(255, 255, 255, 255));
            engine::backend::finishCanvas(canvas);
            engine::backend::present(canvas);
            emptyMs += millisSince(start);
            ++frames;
        }
        const auto& stats = renderer.lastFrameStats();
        state.counters["frame_ms"] = frameMs / double(frames);
        state.counters["clear_present_ms"] = emptyMs / double(frames);
        state.counters["ratio"] = frameMs / emptyMs;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        state.counters["backdrops_cleared"] = stats.backdropsCleared;
        state.SetLabel("goal: ratio <= 1.5");
        director.reset();
        director.setRenderer(nullptr);
        engine::TextureCache::getInstance().removeAllTextures();
    }
    engine::backend::destroyCanvas(canvas);
    engine::backend::destroyWindow(window);
}
void BM_PlayScreenFrameOnGl(benchmark::State& state) { playScreenFrameOnGl(state, false); }
void BM_PlayScreenUnderItsGoalsOnGl(benchmark::State& state) { playScreenFrameOnGl(state, true); }
BENCHMARK(BM_PlayScreenFrameOnGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayScreenUnderItsGoalsOnGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
