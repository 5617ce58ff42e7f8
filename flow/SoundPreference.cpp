/*
 * Keeps one mute flag in the preference store and passes it on to the audio system. SetMuted
 * writes only the store; Apply reads the flag back through Muted and is the one call here that
 * reaches the audio system.
 */
#include "flow/SoundPreference.h"

#include <string>

#include "flow/Persistence.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Preferences.h"

namespace tf {

bool SoundPreference::Muted(Engine& engine) {
    Preferences* store = Persistence::Store(engine);
    if (store == nullptr) {
        return false;
    }
    try {
        // No stored value reads as 0, so not muted; a nonzero int other than 1 also counts as
        // muted.
        return store->GetInt(Key, 0) != 0;
    } catch (const PreferencesError& error) {
        Log::Warning(std::string("the sound setting cannot be read: ") + error.what());
        return false;
    }
}

void SoundPreference::SetMuted(Engine& engine, bool muted) {
    Preferences* store = Persistence::Store(engine);
    if (store == nullptr) {
        return;
    }
    try {
        store->SetInt(Key, muted ? 1 : 0);
    } catch (const PreferencesError& error) {
        Log::Warning(std::string("the sound setting cannot be stored: ") + error.what());
    }
}

void SoundPreference::Apply(Engine& engine) {
    engine.System<AudioSystem>().SetMuted(Muted(engine));
}

}  // namespace tf
