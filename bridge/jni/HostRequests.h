#pragma once
// Native calls from the host that must run on the engine's thread (the options panel builds scene
// nodes; the app version writes the settings store). The host may deliver them on any thread:
// they are queued here and run, oldest first, once a frame by the director's scheduler, once
// startOn() has run on the engine's thread (the JNI host calls it on the game's first call to the
// host, which every scene makes when it appears). Until then they wait, none lost.
// post() and pendingCount() may be called from any thread; the rest from the engine's thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine { class Scheduler; }

namespace jni {

class HostRequests {
public:
    // The process-wide queue (never destroyed).
    static HostRequests& getInstance();

    HostRequests() = default;
    HostRequests(const HostRequests&) = delete;
    HostRequests& operator=(const HostRequests&) = delete;

    // Queues `request` for the engine's thread.
    void post(std::function<void()> request);
    // Runs every request queued before this call; one posted meanwhile waits for the next call.
    void runPending();
    // Runs runPending() every frame from now on (scheduling again replaces the earlier timer).
    void startOn(engine::Scheduler& scheduler);
    // True when `scheduler` runs this queue every frame.
    bool isStartedOn(const engine::Scheduler& scheduler) const;
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;  // guarded by mutex_
};

}  // namespace jni
