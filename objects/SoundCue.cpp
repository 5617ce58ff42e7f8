/*
 * Turns a cue's fields into a recipe and asks the audio system to sound it. Play first checks the
 * cooldown, then passes the recipe on with the voice limit, and notes the time only if the sound
 * was accepted. The rest describes the cue to content, including the names of the waves.
 */
#include "objects/SoundCue.h"

#include <span>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/fields/EnumName.h"
#include "platform/fields/FieldTable.h"

namespace tf {

inline constexpr EnumName<SoundRecipe::Wave> WaveNames[] = {
    {SoundRecipe::Wave::Sine, "Sine"},
    {SoundRecipe::Wave::Triangle, "Triangle"},
    {SoundRecipe::Wave::Square, "Square"},
    {SoundRecipe::Wave::Saw, "Saw"},
    {SoundRecipe::Wave::Noise, "Noise"}};

// The argument's value is unused; its type alone picks this overload.
std::span<const EnumName<SoundRecipe::Wave>> EnumNames(SoundRecipe::Wave) {
    return WaveNames;
}

const FieldTable& SoundCue::Fields() {
    using S = SoundCue;
    // Content's "Play" reaches PlaySound, which drops the result of Play.
    static const FieldTable table = FieldTable::Of<S>(
        Field("wave", &S::wave), Field("pitch", &S::pitch), Field("endPitch", &S::endPitch),
        Field("duration", &S::duration), Field("attack", &S::attack), Field("release", &S::release),
        Field("volume", &S::volume), Field("notes", &S::notes), Field("maxVoices", &S::maxVoices),
        Field("cooldown", &S::cooldown), Method("Play", &S::PlaySound));
    return table;
}

SoundRecipe SoundCue::Recipe() const {
    SoundRecipe recipe;
    recipe.wave = wave;
    recipe.pitch = pitch;
    recipe.endPitch = endPitch;
    recipe.duration = duration;
    recipe.attack = attack;
    recipe.release = release;
    recipe.volume = volume;
    recipe.notes = notes;
    return recipe;
}

bool SoundCue::Play() {
    const double now = GetEngine().GetTime().UnscaledTime();
    if (now - lastPlay_ < cooldown) {
        return false;
    }
    if (!GetEngine().System<AudioSystem>().Play(Recipe(), 1.0f, maxVoices)) {
        return false;
    }
    // A refused attempt leaves the time alone, so it does not lengthen the quiet spell.
    lastPlay_ = now;
    return true;
}

}  // namespace tf
