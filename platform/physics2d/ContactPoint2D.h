#pragma once

#include "platform/core/Math.h"

namespace tf {

// One point where two colliders touch, in world units.
struct ContactPoint2D {
    Vec2 point{0.0f};
    // Unit normal pointing from the other party towards this one: the way this one is pushed.
    Vec2 normal{0.0f};
    // Negative when the shapes overlap.
    float separation = 0.0f;
};

}  // namespace tf
