#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics3d/ContactPoint3D.h"

namespace tf {

class Collider3D;
class RigidBody3D;

// What a behaviour learns when two solid 3D colliders start touching. References read as absent
// when a handler that ran earlier in the same step destroyed that party.
struct Collision3D {
    static constexpr int MaxContacts = 4;

    // This party.
    Ref<Collider3D> collider;
    Ref<RigidBody3D> rigidBody;
    // The other party. Its object is the other rigid body's object when it has a body, otherwise
    // the other collider's object.
    Ref<Collider3D> otherCollider;
    Ref<RigidBody3D> otherRigidBody;
    Ref<SceneObject> otherObject;
    std::array<ContactPoint3D, MaxContacts> contacts{};
    int contactCount = 0;
};

}  // namespace tf
