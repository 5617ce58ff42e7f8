#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/PendingContact.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace tf {

class Collider2D;
class RigidBody2D;

// The 2D world's side of contact delivery: its types and the hooks its contacts call.
struct ContactWorld2D {
    using Collider = Collider2D;
    using Body = RigidBody2D;
    using Point = ContactPoint2D;
    using Collision = Collision2D;

    static constexpr std::string_view TriggerHook = "OnTriggerEnter2D";
    static constexpr std::string_view CollisionHook = "OnCollisionEnter2D";

    static void Trigger(Behaviour& behaviour, Collider2D& other) {
        behaviour.OnTriggerEnter2D(other);
    }
    static void Collide(Behaviour& behaviour, const Collision2D& collision) {
        behaviour.OnCollisionEnter2D(collision);
    }
};

// Side 0 is Box2D's fixture A.
using PendingContact2D = PendingContact<ContactWorld2D>;
using ContactDelivery2D = ContactDelivery<ContactWorld2D>;

// Instantiated once, in ContactWorld2D.cpp.
extern template class ContactDelivery<ContactWorld2D>;

}  // namespace tf
