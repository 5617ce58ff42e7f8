#pragma once

#include <memory>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderCore.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace tf {

class PhysicsWorld2D;
class RigidBody2D;
class ShapeSink2D;
struct ColliderPlacement2D;
struct ColliderState2D;

// The shape of a scene object in the 2D physics world. It belongs to the nearest 2D rigid body on
// its object or an ancestor, or else to a static body at its own transform. Disabled, or on an
// inactive object, it has no shapes in the world. Shape changes are rebuilt before the next
// physics step or query.
class Collider2D : public ColliderCore<Collider2D, PhysicsWorld2D, ColliderState2D, Vec2> {
public:
    Collider2D();

    // The box around the collider's shapes, in world units; empty at the object's position when
    // the collider has no shapes in the world.
    Bounds2D WorldBounds() const;
    // The body holding the collider; absent when it stands on its own static body.
    Ref<RigidBody2D> AttachedBody() const;
    // Writes the points where the collider touches solid colliders now, as of the last physics
    // step; returns how many it wrote.
    int GetContacts(std::span<ContactPoint2D> contacts) const;

    // Hands the collider's shapes, mapped through the placement, to the sink.
    virtual void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const = 0;

private:
    friend class PhysicsWorld2D;
    friend class WorldSync2D;
};

extern template class WorldMember<Behaviour, Collider2D, PhysicsWorld2D, ColliderState2D>;
extern template class ColliderCore<Collider2D, PhysicsWorld2D, ColliderState2D, Vec2>;

}  // namespace tf
