#pragma once

#include <string_view>

namespace tf {

class Engine;

// Whether the player muted the game's sound, kept in the engine's preference store (the one
// Persistence uses) as the int 1 or 0 under "muted". Without a store the game plays sound.
class SoundPreference {
public:
    SoundPreference() = delete;

    static constexpr std::string_view Key = "muted";

    static bool Muted(Engine& engine);
    // Stores the choice; a store that refuses it is logged and the choice still holds for the run.
    static void SetMuted(Engine& engine, bool muted);
    // Tells the engine's sound the stored choice.
    static void Apply(Engine& engine);
};

}  // namespace tf
