/*
 * Hands out the installed engine, or the shared mixer while none is installed; a destroyed engine
 * clears its own registration.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/backend/AudioMixer.h"

namespace engine {

namespace {
AudioEngine* installed = nullptr;
}

AudioEngine& AudioEngine::getInstance() { return installed ? *installed : backend::AudioMixer::shared(); }

void AudioEngine::setInstance(AudioEngine* engine) { installed = engine; }

AudioEngine::~AudioEngine() {
    if (installed == this) installed = nullptr;
}

} // namespace engine
