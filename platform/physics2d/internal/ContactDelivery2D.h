#pragma once

#include <vector>

#include "platform/physics2d/internal/ContactListener2D.h"

namespace tf {

class Behaviour;
class SceneObject;

// Hands contacts that began in a step to the behaviours of both parties, after the step: every
// behaviour of each collider's object and, when the collider sits on a child of its body, of the
// body's object too. Disabled behaviours hear them as well. A side whose collider was destroyed
// by an earlier handler hears nothing; a trigger side also needs the other collider alive.
class ContactDelivery2D {
public:
    void Deliver(const std::vector<PendingContact2D>& contacts);

private:
    void DeliverSide(const PendingContact2D& contact, int self);
    void CollectReceivers(const PendingContact2D& contact, int self);
    void CollectFrom(const SceneObject& object);

    std::vector<Behaviour*> receivers_;
};

}  // namespace tf
