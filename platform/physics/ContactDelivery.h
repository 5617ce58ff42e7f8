#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PendingContact.h"

namespace tf {

// Hands contacts that began in a step to the behaviours of both parties, after the step: every
// behaviour of each collider's object and, when the collider sits on a child of its body, of the
// body's object too. Disabled behaviours hear them as well. A side whose collider was destroyed
// by an earlier handler hears nothing; a trigger side also needs the other collider alive.
//
// `World` is the world's side of it: the types Collider, Body, Point and Collision, the hook
// names TriggerHook and CollisionHook, and Trigger(behaviour, other) and Collide(behaviour,
// collision), which call them. Each world instantiates it once, in its own library.
template <class World>
class ContactDelivery {
public:
    using Contact = PendingContact<World>;

    void Deliver(const std::vector<Contact>& contacts);

private:
    void DeliverSide(const Contact& contact, int self);
    void DeliverTrigger(const Contact& contact, int self);
    void DeliverCollision(const Contact& contact, int self);
    void CollectReceivers(const Contact& contact, int self);
    void CollectFrom(const SceneObject& object);

    std::vector<Behaviour*> receivers_;
};

template <class World>
void ContactDelivery<World>::Deliver(const std::vector<Contact>& contacts) {
    for (const Contact& contact : contacts) {
        DeliverSide(contact, 0);
        DeliverSide(contact, 1);
    }
}

template <class World>
void ContactDelivery<World>::CollectFrom(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsAlive()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                receivers_.push_back(behaviour);
            }
        }
    }
}

template <class World>
void ContactDelivery<World>::CollectReceivers(const Contact& contact, int self) {
    receivers_.clear();
    const SceneObject& own = contact.colliders[self]->Object();
    CollectFrom(own);
    if (const auto* body = contact.bodies[self].Get()) {
        if (&body->Object() != &own) {
            CollectFrom(body->Object());
        }
    }
}

template <class World>
void ContactDelivery<World>::DeliverSide(const Contact& contact, int self) {
    if (!contact.colliders[self].Present()) {
        return;
    }
    if (contact.trigger) {
        DeliverTrigger(contact, self);
    } else {
        DeliverCollision(contact, self);
    }
}

template <class World>
void ContactDelivery<World>::DeliverTrigger(const Contact& contact, int self) {
    auto* otherCollider = contact.colliders[1 - self].Get();
    if (otherCollider == nullptr) {
        return;
    }
    CollectReceivers(contact, self);
    for (Behaviour* behaviour : receivers_) {
        if (behaviour->IsAlive()) {
            Guarded(behaviour, World::TriggerHook,
                    [&] { World::Trigger(*behaviour, *otherCollider); });
        }
    }
}

template <class World>
void ContactDelivery<World>::DeliverCollision(const Contact& contact, int self) {
    const int other = 1 - self;
    typename World::Collision collision;
    collision.collider = contact.colliders[self];
    collision.rigidBody = contact.bodies[self];
    collision.otherCollider = contact.colliders[other];
    collision.otherRigidBody = contact.bodies[other];
    collision.otherObject = contact.parties[other];
    collision.contactCount = contact.pointCount;
    // Stored normals point from side 0 to side 1; each side is pushed away from the other.
    const float sign = self == 0 ? -1.0f : 1.0f;
    for (int i = 0; i < contact.pointCount; ++i) {
        collision.contacts[i] = contact.points[i];
        collision.contacts[i].normal *= sign;
    }
    CollectReceivers(contact, self);
    for (Behaviour* behaviour : receivers_) {
        if (behaviour->IsAlive()) {
            Guarded(behaviour, World::CollisionHook,
                    [&] { World::Collide(*behaviour, collision); });
        }
    }
}

}  // namespace tf
