#pragma once

#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace tf {

class Engine;
class Preferences;

// What one running game shares across its scene: the preference store it plays on, the level
// counter and why the latest save failed. It belongs to the engine, so two engines in one
// process (tests, fuzzing) never share progress. Persistence reads and writes it.
class GameState final : public EngineSystem {
public:
    explicit GameState(Engine& engine) { (void)engine; }

    // Not owned; it must outlive its use. nullptr keeps tuned values and progress for this run.
    Preferences* store = nullptr;
    // Number of levels won.
    int currentLevel = 0;
    // Why the latest save did not reach the store; nullopt when it did (or nothing was saved).
    std::optional<std::string> saveProblem;
    // The stored text last reported as malformed or negative, so it is not reported twice.
    std::optional<std::string> reported;
};

}  // namespace tf
