#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics3d/Collision3D.h"
#include "platform/physics3d/ContactPoint3D.h"

namespace tf {

class Collider3D;
class RigidBody3D;

// A contact that began during a step, kept for delivery after it.
struct PendingContact3D {
    std::array<Ref<Collider3D>, 2> colliders;
    std::array<Ref<RigidBody3D>, 2> bodies;
    // Each side's party: its body's object, or its collider's when it has no body.
    std::array<Ref<SceneObject>, 2> parties;
    // Normals point from side 0 to side 1.
    std::array<ContactPoint3D, Collision3D::MaxContacts> points{};
    int pointCount = 0;
    bool trigger = false;
};

}  // namespace tf
