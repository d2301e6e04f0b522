#include "bridge/jni/HostRequests.h"

#include "engine/director/Scheduler.h"

namespace jni {

namespace {

constexpr char kTimerKey[] = "jni.hostRequests";

}  // namespace

HostRequests& HostRequests::getInstance() {
    // Never destroyed: a host thread may still post while the process ends.
    static HostRequests* const shared = new HostRequests();
    return *shared;
}

void HostRequests::post(std::function<void()> request) {
    if (!request) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(request));
}

void HostRequests::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Run outside the lock: a request may post another, or take long.
    for (auto& request : batch) request();
}

void HostRequests::startOn(engine::Scheduler& scheduler) {
    scheduler.schedule([this](float) { runPending(); }, this, 0.f, engine::Scheduler::kRepeatForever,
                       0.f, false, kTimerKey);
}

bool HostRequests::isStartedOn(const engine::Scheduler& scheduler) const {
    return scheduler.isScheduled(kTimerKey, this);
}

size_t HostRequests::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace jni
