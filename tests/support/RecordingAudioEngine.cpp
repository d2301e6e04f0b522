/*
 * Stands in for the audio engine while it lives, turning each command into an AudioCall appended
 * to one list. Commands that affect playback also update a small model, the set of looping effect
 * ids plus the current music and its paused flag, and the playing queries answer from that model.
 * The summaries are built afresh from the list, so clearing the list empties them but leaves the
 * playback state and the id counter alone.
 */
#include "tests/support/RecordingAudioEngine.h"

#include <utility>

namespace engine::test {

namespace {
AudioCall named(std::string op, std::string path = {}) {
    AudioCall call;
    call.op = std::move(op);
    call.path = std::move(path);
    return call;
}
} // namespace

RecordingAudioEngine::RecordingAudioEngine() : previous_(&AudioEngine::getInstance()) {
    AudioEngine::setInstance(this);
}

RecordingAudioEngine::~RecordingAudioEngine() {
    // Puts the earlier engine back only if this one is still current, so an engine installed later
    // stays in place.
    if (&AudioEngine::getInstance() == this) AudioEngine::setInstance(previous_);
}

void RecordingAudioEngine::preloadEffect(const std::string& path) { calls_.push_back(named("preloadEffect", path)); }

AudioEngine::EffectId RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                                       float gain) {
    // Ids count up from 1 and neither end() nor clear() restarts them, so an old id does not match
    // a later effect.
    EffectId id = nextId_++;
    // A one-shot effect is treated as finished at once; a looping one plays until stopped.
    if (loop) looping_.insert(id);
    AudioCall call = named("playEffect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    calls_.push_back(call);
    return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    looping_.erase(id);
    AudioCall call = named("stopEffect");
    call.id = id;
    calls_.push_back(call);
}

void RecordingAudioEngine::stopAllEffects() {
    looping_.clear();
    calls_.push_back(named("stopAllEffects"));
}

// If a looping playEffect returned 1, this is true for 1 until stopEffect(1), stopAllEffects() or
// end(); a one-shot id gives false from the start.
bool RecordingAudioEngine::isEffectPlaying(EffectId id) const { return looping_.count(id) != 0; }

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    music_ = path;
    musicPaused_ = false;
    AudioCall call = named("playBackgroundMusic", path);
    call.loop = loop;
    calls_.push_back(call);
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    music_.clear();
    musicPaused_ = false;
    AudioCall call = named("stopBackgroundMusic");
    call.releaseData = releaseData;
    calls_.push_back(call);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // With no music the flag stays false, yet the call is still recorded.
    if (!music_.empty()) musicPaused_ = true;
    calls_.push_back(named("pauseBackgroundMusic"));
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    calls_.push_back(named("resumeBackgroundMusic"));
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return !music_.empty() && !musicPaused_; }

void RecordingAudioEngine::end() {
    looping_.clear();
    music_.clear();
    musicPaused_ = false;
    calls_.push_back(named("end"));
}

std::vector<std::string> RecordingAudioEngine::ops() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.op);
    return out;
}

std::vector<std::string> RecordingAudioEngine::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        if (c.op == "playEffect") out.push_back(c.path);
    }
    return out;
}

} // namespace engine::test
