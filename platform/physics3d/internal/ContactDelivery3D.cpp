/*
 * Turns each recorded contact into handler calls, first for side 0 and then for side 1. For each
 * side it gathers the receiving behaviours into one reused list, then calls either the trigger or
 * the collision handler on them through Guarded. Handlers may destroy objects, so references are
 * looked up when a side's turn comes, not once for the whole batch.
 */
#include "platform/physics3d/internal/ContactDelivery3D.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Guard.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Collision3D.h"
#include "platform/physics3d/RigidBody3D.h"

namespace tf {

void ContactDelivery3D::Deliver(const std::vector<PendingContact3D>& contacts) {
    for (const PendingContact3D& contact : contacts) {
        DeliverSide(contact, 0);
        DeliverSide(contact, 1);
    }
}

void ContactDelivery3D::CollectFrom(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsAlive()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                receivers_.push_back(behaviour);
            }
        }
    }
}

// Needs the collider on side `self` to be present, which DeliverSide checks first. The collider's
// own object comes before its body's object in the list.
void ContactDelivery3D::CollectReceivers(const PendingContact3D& contact, int self) {
    receivers_.clear();
    const SceneObject& own = contact.colliders[self]->Object();
    CollectFrom(own);
    if (RigidBody3D* body = contact.bodies[self].Get()) {
        // When collider and body share an object, a second pass would call each of its behaviours
        // twice.
        if (&body->Object() != &own) {
            CollectFrom(body->Object());
        }
    }
}

void ContactDelivery3D::DeliverSide(const PendingContact3D& contact, int self) {
    const int other = 1 - self;
    if (!contact.colliders[self].Present()) {
        return;
    }
    if (contact.trigger) {
        Collider3D* otherCollider = contact.colliders[other].Get();
        if (otherCollider == nullptr) {
            return;
        }
        CollectReceivers(contact, self);
        for (Behaviour* behaviour : receivers_) {
            // Asked again right before the call, since a handler earlier in this list may have
            // destroyed this behaviour after it was collected.
            if (behaviour->IsAlive()) {
                Guarded(behaviour, "OnTriggerEnter",
                        [&] { behaviour->OnTriggerEnter(*otherCollider); });
            }
        }
        return;
    }
    // Built once per side and shared by all its receivers. The other side is passed on as
    // references without a test for presence.
    Collision3D collision;
    collision.collider = contact.colliders[self];
    collision.rigidBody = contact.bodies[self];
    collision.otherCollider = contact.colliders[other];
    collision.otherRigidBody = contact.bodies[other];
    collision.otherObject = contact.parties[other];
    collision.contactCount = contact.pointCount;
    // Stored normals point from side 0 to side 1; each side is pushed away from the other.
    const float sign = self == 0 ? -1.0f : 1.0f;
    // For a ball on side 0 resting on a floor on side 1, the stored normal is (0, -1, 0): the ball
    // hears (0, 1, 0) and the floor (0, -1, 0).
    for (int i = 0; i < contact.pointCount; ++i) {
        collision.contacts[i] = contact.points[i];
        collision.contacts[i].normal *= sign;
    }
    CollectReceivers(contact, self);
    for (Behaviour* behaviour : receivers_) {
        if (behaviour->IsAlive()) {
            Guarded(behaviour, "OnCollisionEnter", [&] { behaviour->OnCollisionEnter(collision); });
        }
    }
}

}  // namespace tf
