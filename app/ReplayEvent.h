#pragma once

#include "platform/core/Math.h"

namespace tf {

// One timed pointer event of a replay: a press, a move (a drag once past the threshold) or a
// release, at a world point or a point of the reference screen.
struct ReplayEvent {
    enum class Type { Down, Drag, Up };
    enum class Space { World, Screen };

    // Seconds of game time since the game started.
    double t = 0.0;
    Type type = Type::Down;
    Space space = Space::Screen;
    Vec2 point{0.0f};

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

}  // namespace tf
