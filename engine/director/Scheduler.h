#pragma once
// Timers and per-frame update callbacks, advanced by the director once per frame with the
// frame's dt (seconds). A timer belongs to a target (usually a node) and a key: scheduling the
// same key again on the same target replaces it. A paused target's timers keep their progress
// and do not advance. Nodes schedule through Node::schedule and pause while they are not running.
//
// Timing: a timer with interval I and delay D first fires D seconds after scheduling (I seconds
// when D is 0), then every I seconds; when a frame is longer than I it fires once per interval
// due, each call receiving I as dt. An interval of 0 fires once per frame with the frame's dt.
// Times within 1e-4 s of a due time count as due, so stepped time like 60 x 1/60 s lands on
// the whole second instead of one frame late.
//
// Changes during update are safe: a timer scheduled during a frame first advances on the next
// frame; an unscheduled one never fires again, even later in the same frame. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = ~0u;
    static constexpr float kTimeEpsilon = 1e-4f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // [SECTION] Timers (`target` is borrowed: unschedule before it goes; Node does this itself)
    // Fires `callback` `repeat` + 1 times (kRepeatForever: until unscheduled). `paused` is used
    // only when the target has no timers yet; otherwise the target's current state applies.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);

    // [SECTION] Update callbacks: node->update(dt) every frame, lower priority first, then timers.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;

    // [SECTION] Pausing (applies to the target's timers and update callback)
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // [SECTION] Frame
    // Multiplies every dt (1 = real time). Negative values are taken as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    float getTimeScale() const { return timeScale_; }
    // Runs the update callbacks, then the timers. Called by the director.
    void update(float dt);
    // Forgets every timer and update callback (director reset).
    void unscheduleAll();
    // Live timers and update callbacks, for tests and statistics.
    size_t getScheduledCount() const;
    // Whether some timer or update callback will run on the next frame (its target is not paused).
    bool hasActiveTimers() const;

private:
    struct TargetState {
        bool paused = false;
        uint32_t live = 0;
    };
    struct Timer {
        const void* target = nullptr;
        TargetState* state = nullptr;   // points into targets_ (stable across rehash)
        Node* updateNode = nullptr;     // set for update callbacks
        int priority = 0;
        uint64_t order = 0;
        std::string key;
        Callback callback;
        float interval = 0.f;
        float delay = 0.f;
        float elapsed = 0.f;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool inDelay = false;
        bool dead = false;
    };

    TargetState* stateFor(const void* target, bool paused);
    Timer* find(const void* target, const std::string& key, bool update) const;
    void kill(Timer& timer);
    void runTimer(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    void mergeAndCompact();

    std::vector<std::unique_ptr<Timer>> updates_;   // sorted by priority, then order
    std::vector<std::unique_ptr<Timer>> timers_;    // in scheduling order
    std::vector<std::unique_ptr<Timer>> pending_;   // scheduled during update()
    std::vector<std::unique_ptr<Timer>> graveyard_; // scratch: dead timers being destroyed
    std::unordered_map<const void*, TargetState> targets_;
    uint64_t nextOrder_ = 0;
    float timeScale_ = 1.f;
    bool updating_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
