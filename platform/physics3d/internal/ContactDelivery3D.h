#pragma once

#include <vector>

#include "platform/physics3d/internal/PendingContact3D.h"

namespace tf {

class Behaviour;
class SceneObject;

// Hands contacts that began in a step to the behaviours of both parties, after the step: every
// behaviour of each collider's object and, when the collider sits on a child of its body, of the
// body's object too. Disabled behaviours hear them as well. A side whose collider was destroyed
// by an earlier handler hears nothing; a trigger side also needs the other collider alive.
class ContactDelivery3D {
public:
    void Deliver(const std::vector<PendingContact3D>& contacts);

private:
    void DeliverSide(const PendingContact3D& contact, int self);
    void CollectReceivers(const PendingContact3D& contact, int self);
    void CollectFrom(const SceneObject& object);

    std::vector<Behaviour*> receivers_;
};

}  // namespace tf
