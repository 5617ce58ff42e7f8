#pragma once

#include <filesystem>

#include "app/GameOptions.h"
#include "app/Replay.h"

namespace tf {

class Engine;
class GameplayManager;

// The game scene a run plays, loaded and checked before the first frame: one gameplay manager,
// every level it lists, a camera that follows, and the --level-file in place of the list. What
// is wrong ends the run as BadInput naming the file, the object and the field.
class SessionScene {
public:
    SessionScene() = delete;

    static constexpr const char* Path = "scenes/game.json";

    // Loads the scene from `contentRoot` into `engine`. `replay`: the run's replay, or null.
    // `readyFreeze`: levels start frozen until the first press.
    static void Load(Engine& engine, const GameOptions& options,
                     const std::filesystem::path& contentRoot, const Replay* replay,
                     bool readyFreeze);

private:
    static GameplayManager& TheManager(Engine& engine);
    static void UseLevelFile(Engine& engine, GameplayManager& manager,
                             const std::filesystem::path& contentRoot,
                             const std::filesystem::path& levelFile);
    static void CheckLevels(const GameplayManager& manager);
    static void CheckCamera(Engine& engine, const GameplayManager& manager, const Replay* replay,
                            const GameOptions& options);
};

}  // namespace tf
