#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderCore.h"

namespace tf {

class PhysicsWorld3D;
class RigidBody3D;
class ShapeSink3D;
struct ColliderState3D;

// The shape of a scene object in the 3D physics world. A solid collider belongs to the nearest
// 3D rigid body on its object or an ancestor; a trigger, a triangle mesh, or a collider with no
// body stands in the world on its own, following its object. Disabled, or on an inactive object,
// it is not in the world. Shape changes are rebuilt before the next physics step or query.
class Collider3D : public ColliderCore<Collider3D, PhysicsWorld3D, ColliderState3D, Vec3> {
public:
    Collider3D();

    // The body holding the collider; absent when it stands on its own.
    Ref<RigidBody3D> AttachedBody() const;

    // Hands the collider's shape, in its own frame scaled by `scale`, to the sink.
    virtual void BuildShape(ShapeSink3D& sink, const Vec3& scale) const = 0;
    // Whether the shape is a triangle mesh, which only stands still or follows a body.
    virtual bool IsMesh() const { return false; }

private:
    friend class PhysicsWorld3D;
    friend class WorldSync3D;
};

extern template class WorldMember<Behaviour, Collider3D, PhysicsWorld3D, ColliderState3D>;
extern template class ColliderCore<Collider3D, PhysicsWorld3D, ColliderState3D, Vec3>;

}  // namespace tf
