#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/PendingContact.h"
#include "platform/physics3d/Collision3D.h"
#include "platform/physics3d/ContactPoint3D.h"

namespace tf {

class Collider3D;
class RigidBody3D;

// The 3D world's side of contact delivery: its types and the hooks its contacts call.
struct ContactWorld3D {
    using Collider = Collider3D;
    using Body = RigidBody3D;
    using Point = ContactPoint3D;
    using Collision = Collision3D;

    static constexpr std::string_view TriggerHook = "OnTriggerEnter";
    static constexpr std::string_view CollisionHook = "OnCollisionEnter";

    static void Trigger(Behaviour& behaviour, Collider3D& other) {
        behaviour.OnTriggerEnter(other);
    }
    static void Collide(Behaviour& behaviour, const Collision3D& collision) {
        behaviour.OnCollisionEnter(collision);
    }
};

using PendingContact3D = PendingContact<ContactWorld3D>;
using ContactDelivery3D = ContactDelivery<ContactWorld3D>;

// Instantiated once, in ContactWorld3D.cpp.
extern template class ContactDelivery<ContactWorld3D>;

}  // namespace tf
