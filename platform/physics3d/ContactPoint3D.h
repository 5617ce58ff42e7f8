#pragma once

#include "platform/core/Math.h"

namespace tf {

// One point where two 3D colliders touch, in world units.
struct ContactPoint3D {
    Vec3 point{0.0f};
    // Unit normal pointing from the other party towards this one: the way this one is pushed.
    Vec3 normal{0.0f};
    // Negative when the shapes overlap.
    float separation = 0.0f;
};

}  // namespace tf
