/*
 * Turns recipes into cached clips and plays them through one mixer. Play opens the device on first
 * need, fetches the clip, then hands it to the mixer under the device lock. SetMuted takes the
 * same lock.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SoundRecipe.h"
#include "platform/core/Log.h"

namespace tf {

AudioSystem::AudioSystem(Engine&) {}

// The device goes first: its thread reads the mixer.
AudioSystem::~AudioSystem() {
    device_.Close();
}

bool AudioSystem::EnsureOpen() {
    if (!tried_) {
        // Set before the attempt, so a failed open is neither retried nor logged again.
        tried_ = true;
        if (const Result<void> opened = device_.Open(driver_, mixer_); !opened) {
            Log::Info("sound is off: " + opened.Message());
        }
    }
    return device_.IsOpen();
}

std::shared_ptr<const SoundClip> AudioSystem::Clip(const SoundRecipe& recipe) {
    auto& clip = clips_[recipe.Key()];
    if (!clip) {
        clip = std::make_shared<const SoundClip>(
            SoundClip::Synthesise(recipe, AudioDevice::SampleRate));
    }
    return clip;
}

bool AudioSystem::Play(const SoundRecipe& recipe, float gain, int maxVoices) {
    if (Muted() || !EnsureOpen()) {
        return false;
    }
    // Fetched before locking, so rendering a new clip does not hold up the audio thread.
    auto clip = Clip(recipe);
    const AudioDevice::Lock lock(device_);
    return mixer_.Play(std::move(clip), gain, maxVoices);
}

void AudioSystem::SetMuted(bool muted) {
    const AudioDevice::Lock lock(device_);
    mixer_.SetMuted(muted);
}

}  // namespace tf
