#pragma once

#include <string>
#include <vector>

namespace tf {

// How a sound is made: one oscillator (or noise) swept from `pitch` to `endPitch` under an
// attack-release envelope. With `notes`, the duration is split into equal steps, each sounding
// the pitch raised by that many semitones (a sting's arpeggio). Plain data; content sets it on a
// sound cue.
struct SoundRecipe {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    Wave wave = Wave::Sine;
    // Hertz at the start and at the end of each step.
    float pitch = 440.0f;
    float endPitch = 440.0f;
    // Seconds.
    float duration = 0.2f;
    float attack = 0.01f;
    float release = 0.1f;
    // Peak amplitude, 0..1.
    float volume = 0.5f;
    // Semitone offsets, one step each; empty is a single step.
    std::vector<float> notes;

    // Same recipe, same text: the key a rendered clip is cached by.
    std::string Key() const;
};

}  // namespace tf
