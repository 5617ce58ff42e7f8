#include "platform/physics2d/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/ColliderState2D.h"

namespace tf {
namespace {}  // namespace

template class WorldMember<Behaviour, Collider2D, PhysicsWorld2D, ColliderState2D>;
template class ColliderCore<Collider2D, PhysicsWorld2D, ColliderState2D, Vec2>;

Collider2D::Collider2D() : ColliderCore(this) {}

Bounds2D Collider2D::WorldBounds() const {
    if (world_ == nullptr) {
        const Vec3 position = GetTransform().Position();
        return Bounds2D{Vec2(position), Vec2(position)};
    }
    return world_->BoundsOf(*this);
}

Ref<RigidBody2D> Collider2D::AttachedBody() const {
    return Ref<RigidBody2D>(Object().FindComponentInAncestors<RigidBody2D>());
}

int Collider2D::GetContacts(std::span<ContactPoint2D> contacts) const {
    return world_ != nullptr ? world_->ContactsOf(*this, contacts) : 0;
}

}  // namespace tf
