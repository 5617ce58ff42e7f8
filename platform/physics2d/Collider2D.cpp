/*
 * Ties a collider's life to the 2D physics world. Waking looks the world up and joins its list,
 * disabling gives up the shapes but keeps the place in the list, and destruction leaves it.
 * Setters store a value and mark the shape dirty, so a run of changes costs one rebuild at the
 * world's next sync. Before waking and after destruction the world pointer is null, and the calls
 * that need it fall back to a plain answer.
 */
#include "platform/physics2d/Collider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/ColliderState2D.h"

namespace tf {
namespace {}  // namespace

const FieldTable& Collider2D::Fields() {
    static const FieldTable table = FieldTable::Of<Collider2D>(
        Field::Property<Collider2D>("offset", &Collider2D::Offset, &Collider2D::SetOffset),
        Field::Property<Collider2D>("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetTrigger));
    return table;
}

Collider2D::Collider2D() : state_(std::make_unique<ColliderState2D>()) {
    state_->component = this;
}

// Covers a collider deleted without OnDestroy. After OnDestroy, or once the world has died first,
// the pointer is already null and nothing is removed twice.
Collider2D::~Collider2D() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

void Collider2D::SetOffset(const Vec2& offset) {
    FieldCheck::Point(*this, "offset", offset, PhysicsLimits2D::MaxSize);
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    state_->dirty = true;
    if (world_ != nullptr) {
        world_->ShapeChanged();
    }
}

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

void Collider2D::Awake() {
    world_ = &GetEngine().System<PhysicsWorld2D>();
    world_->AddCollider(*this);
}

void Collider2D::OnEnable() {
    ShapeChanged();
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) {
        // Releases instead of removing: the collider stays listed, so OnEnable needs only a dirty
        // mark to bring the shapes back.
        world_->ReleaseCollider(*this);
    }
}

void Collider2D::OnDestroy() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
        world_ = nullptr;
    }
}

}  // namespace tf
