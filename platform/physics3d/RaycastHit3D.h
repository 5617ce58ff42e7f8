#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Collider3D;
class RigidBody3D;

// One hit of a 3D cast.
struct RaycastHit3D {
    // Where the cast touched the collider, world units.
    Vec3 point{0.0f};
    // Unit surface normal at the point, facing the cast.
    Vec3 normal{0.0f};
    // Travel of the cast from its origin to the hit, world units; 0 for a shape that started
    // inside the collider.
    float distance = 0.0f;
    Ref<Collider3D> collider;
    // Absent for a collider that belongs to no rigid body.
    Ref<RigidBody3D> rigidBody;
};

}  // namespace tf
