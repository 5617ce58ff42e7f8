#pragma once

#include "platform/physics/PhysicsLimits.h"

namespace tf {

// The ranges of the values the 3D physics world takes: those both worlds share, and Bullet's
// own.
struct PhysicsLimits3D : PhysicsLimits {
    // How far a cast of +infinity reaches, world units.
    static constexpr float MaxQueryDistance = 1.0e6f;
    // Points of one triangle-mesh collider.
    static constexpr int MaxMeshPoints = 1 << 20;
};

}  // namespace tf
