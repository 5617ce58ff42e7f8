#pragma once

#include "platform/core/Math.h"

namespace tf {

// Settings of one 3D physics world. Read at every physics step and query.
struct PhysicsSettings3D {
    // World units per second squared.
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Solver iterations per step.
    int solverIterations = 10;
    // Whether queries that leave triggers to this setting hit trigger colliders.
    bool queriesHitTriggers = true;
};

}  // namespace tf
