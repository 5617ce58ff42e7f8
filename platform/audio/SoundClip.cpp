/*
 * Renders a recipe to samples in one pass: Clamped first forces each number into range, then each
 * sample is an oscillator value times the envelope at that time. Oscillator stays within -1..1 and
 * the envelope within 0..volume, which bounds the result. The later steps divide and index without
 * further checks, so they must be given the clamped copy.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tf {
namespace {

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

SoundRecipe Clamped(const SoundRecipe& recipe) {
    SoundRecipe safe = recipe;
    // Finite has to run before clamp, which would let a NaN through.
    safe.duration = std::clamp(Finite(recipe.duration, 0.0f), 0.0f, SoundClip::MaxDuration);
    safe.attack = std::clamp(Finite(recipe.attack, 0.0f), 0.0f, safe.duration);
    // Attack wins over release when both do not fit: with duration 0.2, attack 0.15 and release
    // 0.1, release becomes 0.05.
    safe.release = std::clamp(Finite(recipe.release, 0.0f), 0.0f, safe.duration - safe.attack);
    safe.volume = std::clamp(Finite(recipe.volume, 0.0f), 0.0f, 1.0f);
    safe.pitch = std::clamp(Finite(recipe.pitch, 0.0f), 0.0f, 20000.0f);
    // An end pitch that is not finite falls back to the start pitch, giving a steady tone.
    safe.endPitch = std::clamp(Finite(recipe.endPitch, safe.pitch), 0.0f, 20000.0f);
    for (float& note : safe.notes) {
        note = std::clamp(Finite(note, 0.0f), -48.0f, 48.0f);
    }
    return safe;
}

float EnvelopeOf(const SoundRecipe& safe, float t) {
    if (t < 0.0f || t >= safe.duration) {
        return 0.0f;
    }
    // With duration 0.2, attack 0.01, release 0.1 and volume 0.5, the result is 0.25 both at 0.005
    // s (half risen) and at 0.15 s (half faded). A zero attack or release never divides, since its
    // branch is then not entered.
    float level = 1.0f;
    if (t < safe.attack) {
        level = t / safe.attack;
    }
    const float untilEnd = safe.duration - t;
    if (untilEnd < safe.release) {
        level = std::min(level, untilEnd / safe.release);
    }
    return level * safe.volume;
}

// The oscillator at `phase` (cycles); noise comes from its own generator so sounds never draw
// from the game's random source.
float Oscillator(SoundRecipe::Wave wave, double phase, std::uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SoundRecipe::Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case SoundRecipe::Wave::Triangle:
            // Rises from -1 at cycle 0 to 1 at 0.5, then falls back.
            return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
        case SoundRecipe::Wave::Square:
            return cycle < 0.5 ? 0.8f : -0.8f;
        case SoundRecipe::Wave::Saw:
            return static_cast<float>(2.0 * cycle - 1.0) * 0.8f;
        case SoundRecipe::Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, scale to 0 up to just under 2, then shift to -1 up
            // to just under 1.
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

float SoundClip::Envelope(const SoundRecipe& recipe, float seconds) {
    return EnvelopeOf(Clamped(recipe), seconds);
}

SoundClip SoundClip::Synthesise(const SoundRecipe& recipe, int sampleRate) {
    const SoundRecipe safe = Clamped(recipe);
    SoundClip clip;
    clip.sampleRate_ = std::max(sampleRate, 1);
    const auto count =
        static_cast<std::size_t>(safe.duration * static_cast<float>(clip.sampleRate_));
    clip.samples_.resize(count);
    const std::size_t steps = std::max<std::size_t>(safe.notes.size(), 1);
    // A zero duration makes this 0, but count is then 0 too and the loop that divides by it does
    // not run.
    const float stepLength = safe.duration / static_cast<float>(steps);
    // A fixed start value makes a noise recipe render the same samples each time.
    std::uint32_t noise = 0x9e3779b9u;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip.sampleRate_);
        // Rounding could push the quotient up to steps at the very end, so it is held to the last
        // note.
        const auto step = std::min(static_cast<std::size_t>(t / stepLength), steps - 1);
        const float within = (t - static_cast<float>(step) * stepLength) / stepLength;
        const float semitones = safe.notes.empty() ? 0.0f : safe.notes[step];
        // The sweep restarts in each step: halfway through one, 440 to 880 gives 660 Hz, and a
        // note of 12 semitones doubles that to 1320.
        const float hertz =
            (safe.pitch + (safe.endPitch - safe.pitch) * within) * std::exp2(semitones / 12.0f);
        // Adding up the phase, rather than computing it from t, keeps the wave continuous when the
        // pitch changes.
        phase += static_cast<double>(hertz) / clip.sampleRate_;
        clip.samples_[i] = Oscillator(safe.wave, phase, noise) * EnvelopeOf(safe, t);
    }
    return clip;
}

}  // namespace tf
