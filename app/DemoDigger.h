#pragma once

#include <vector>

#include "app/ReplayEvent.h"

namespace tf {

class Scene;

// The demo of a headless run without a replay: a finger that presses at the character and
// drags a straight tunnel to the nearest goal, then lets go.
class DemoDigger {
public:
    // World units per drag step, and game seconds between steps.
    static constexpr float StepLength = 0.3f;
    static constexpr double StepTime = 0.05;

    // The strokes for the level in the scene, starting at `time` (game seconds since the game
    // started); none when the level has no character or no goal.
    static std::vector<ReplayEvent> Plan(const Scene& scene, double time);
};

}  // namespace tf
