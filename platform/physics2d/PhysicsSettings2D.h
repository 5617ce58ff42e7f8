#pragma once

#include "platform/core/Math.h"

namespace tf {

// Settings of one 2D physics world. Read at every physics step and query.
struct PhysicsSettings2D {
    // World units per second squared.
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Whether queries whose contact filter leaves triggers to this setting hit trigger colliders.
    bool queriesHitTriggers = true;
};

}  // namespace tf
