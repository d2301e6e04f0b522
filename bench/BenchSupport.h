// Helpers the benchmarks share: a scratch folder on the real file system that goes away with its
// owner, the median and p99 of per-iteration samples reported as benchmark counters, and the
// director set up as the game sets it up on a phone.
// Samples are in microseconds; the counters are named "median_us" and "p99_us".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace bench {

// A fresh director as the game sets it up on a 750 x 1334 screen (320 x 480 design points, no
// border, art scale 2.34375), resources from the source tree, the settings store in memory.
inline void startPhoneDirector() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::FileUtils::getInstance().setResourceRoot(QUONTA_SOURCE_DIR);
    engine::SettingsStore::openSharedInMemory();
    director.setFrameSize(750, 1334);
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(2.34375f);
}

// A fresh folder under /tmp named "<prefix>-XXXXXX"; it and everything in it are removed with it.
struct TempFolder {
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            // Timing a store that cannot be created would report nonsense figures.
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};

// Sorts samplesUs in place and reports its median and 99th percentile; no counters when empty.
inline void reportPercentiles(benchmark::State& state, std::vector<double>& samplesUs) {
    if (samplesUs.empty()) return;
    std::sort(samplesUs.begin(), samplesUs.end());
    auto at = [&](double q) {
        return samplesUs[static_cast<size_t>(q * static_cast<double>(samplesUs.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

}  // namespace bench
