#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace tf {

class Collider2D;
class RigidBody2D;

// What a behaviour learns when two solid colliders start touching. References read as absent
// when a handler that ran earlier in the same step destroyed that party.
struct Collision2D {
    // This party.
    Ref<Collider2D> collider;
    Ref<RigidBody2D> rigidBody;
    // The other party. Its object is the other rigid body's object when it has a body, otherwise
    // the other collider's object.
    Ref<Collider2D> otherCollider;
    Ref<RigidBody2D> otherRigidBody;
    Ref<SceneObject> otherObject;
    // The points where the contact began.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
};

}  // namespace tf
