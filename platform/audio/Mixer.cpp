/*
 * Keeps a list of voices, each a shared clip with a read position. Play appends a voice, and Mix
 * adds the next stretch of each into the buffer, drops the finished ones and limits the sums.
 * Between calls every voice has samples left, because Play refuses empty clips and Mix erases
 * voices that reach their end.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tf {

float Mixer::Limit(float sum) {
    const float size = std::abs(sum);
    if (size <= Knee) {
        return sum;
    }
    // The curve meets the straight part at Knee with the same slope, so there is no audible
    // corner. A sum of 1.2 gives 0.8 + 0.2 * tanh(2), about 0.993.
    const float bent = Knee + (1.0f - Knee) * std::tanh((size - Knee) / (1.0f - Knee));
    return std::copysign(bent, sum);
}

int Mixer::VoicesOf(const SoundClip* clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [clip](const Voice& v) { return v.clip.get() == clip; }));
}

bool Mixer::Play(std::shared_ptr<const SoundClip> clip, float gain, int maxVoices) {
    if (muted_ || !clip || clip->Samples().empty() || Voices() >= MaxVoices ||
        VoicesOf(clip.get()) >= maxVoices) {
        return false;
    }
    // A gain that is not finite becomes 0: one NaN would spoil the whole sum. Such a voice still
    // takes up a place.
    const float safeGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    voices_.push_back(Voice{std::move(clip), 0, safeGain});
    return true;
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    mixed_ += out.size();
    for (Voice& voice : voices_) {
        const auto& samples = voice.clip->Samples();
        // The subtraction is unsigned and relies on position never passing the clip's size.
        const std::size_t count = std::min(out.size(), samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += samples[voice.position + i] * voice.gain;
        }
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->Samples().size(); });
    for (float& sample : out) {
        sample = Limit(sample);
    }
}

void Mixer::SetMuted(bool muted) {
    muted_ = muted;
    if (muted) {
        voices_.clear();
    }
}

}  // namespace tf
