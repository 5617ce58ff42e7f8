#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tf {

// Adds up the sounds that are playing into mono samples for the device. Knows nothing of SDL, so
// tests pull its output directly. Not thread-safe: the audio device locks around every call.
class Mixer {
public:
    // Sums below this pass untouched; louder ones bend softly towards 1, so several loud sounds
    // at once never clip.
    static constexpr float Knee = 0.8f;
    // Voices beyond this many at once are refused, whatever the clip.
    static constexpr int MaxVoices = 16;

    // Starts the clip at `gain` (0..1). Refused (false) when muted, when `maxVoices` voices of
    // the same clip already play, or when MaxVoices voices play in all.
    bool Play(std::shared_ptr<const SoundClip> clip, float gain, int maxVoices);
    // Fills `out` with the next samples (silence when nothing plays or while muted).
    void Mix(std::span<float> out);

    // Muting stops every voice at once and refuses new ones.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    int Voices() const { return static_cast<int>(voices_.size()); }
    int VoicesOf(const SoundClip* clip) const;
    // Samples handed out so far.
    std::uint64_t Mixed() const { return mixed_; }

    static float Limit(float sum);

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float gain = 1.0f;
    };

    std::vector<Voice> voices_;
    bool muted_ = false;
    std::uint64_t mixed_ = 0;
};

}  // namespace tf
