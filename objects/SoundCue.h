#pragma once

#include <vector>

#include "platform/audio/SoundRecipe.h"
#include "platform/core/Behaviour.h"

namespace tf {

class FieldTable;

// A sound the game makes at a moment content chooses (a click, a sting, a walker dissolving, a
// finger digging): its recipe is synthesised once and shared by every cue with the same recipe.
// Play() is wired from buttons and action sequences, or called by code.
class SoundCue final : public Behaviour {
public:
    static const FieldTable& Fields();

    SoundRecipe::Wave wave = SoundRecipe::Wave::Sine;
    float pitch = 440.0f;
    float endPitch = 440.0f;
    float duration = 0.2f;
    float attack = 0.01f;
    float release = 0.1f;
    float volume = 0.5f;
    std::vector<float> notes;
    // At most this many of this sound at once (droplets landing together make a few, not fifty).
    int maxVoices = 2;
    // Seconds of real time after a sound in which this cue stays quiet: a drag digs every frame
    // but scrapes at this rate.
    float cooldown = 0.0f;

    // Sounds unless cooling down, muted or already at maxVoices. True when it sounded.
    bool Play();
    void PlaySound() { Play(); }

    SoundRecipe Recipe() const;

private:
    double lastPlay_ = -1.0e9;
};

}  // namespace tf
