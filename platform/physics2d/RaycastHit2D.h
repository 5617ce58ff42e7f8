#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Collider2D;
class RigidBody2D;

// One hit of a 2D cast.
struct RaycastHit2D {
    // Where the cast touched the collider, in world units.
    Vec2 point{0.0f};
    // Unit surface normal at the point, facing the cast.
    Vec2 normal{0.0f};
    // Travel of the cast from its origin to the hit, in world units.
    float distance = 0.0f;
    // The distance as a part of the cast's length, 0..1.
    float fraction = 0.0f;
    // Where the cast shape's centre stood at the hit (the point itself for rays).
    Vec2 centroid{0.0f};
    Ref<Collider2D> collider;
    // Absent for a collider that belongs to no rigid body.
    Ref<RigidBody2D> rigidBody;
};

}  // namespace tf
