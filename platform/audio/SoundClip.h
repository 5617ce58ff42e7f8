#pragma once

#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace tf {

// A sound rendered once into mono samples (-1..1) at a sample rate, ready for the mixer.
class SoundClip {
public:
    // Renders the recipe; a recipe outside its ranges (negative or not finite times, a volume
    // beyond 0..1) is clamped into them, so content cannot make the mixer clip or run forever.
    static SoundClip Synthesise(const SoundRecipe& recipe, int sampleRate);

    // The envelope of the recipe (clamped as above) at `seconds` from the start: the bound
    // every sample stays within.
    static float Envelope(const SoundRecipe& recipe, float seconds);

    // Longest sound a recipe may ask for, seconds.
    static constexpr float MaxDuration = 10.0f;

    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }

private:
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

}  // namespace tf
