#include "platform/physics3d/Collider3D.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {

template class WorldMember<Behaviour, Collider3D, PhysicsWorld3D, ColliderState3D>;
template class ColliderCore<Collider3D, PhysicsWorld3D, ColliderState3D, Vec3>;

Collider3D::Collider3D() : ColliderCore(this) {}

Ref<RigidBody3D> Collider3D::AttachedBody() const {
    return Ref<RigidBody3D>(HasObject() ? Object().FindComponentInAncestors<RigidBody3D>()
                                        : nullptr);
}

}  // namespace tf
