/*
 * Ties a collider to its world. Awake registers it; setters and enabling only mark its state
 * dirty, and the shape is rebuilt at a later sync. Disabling takes the shapes out but leaves the
 * collider registered, while destruction also takes it off the world's list.
 */
#include "platform/physics3d/Collider3D.h"
#include "platform/physics/FieldCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/PhysicsLimits3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {

const FieldTable& Collider3D::Fields() {
    static const FieldTable table = FieldTable::Of<Collider3D>(
        Field::Property<Collider3D>("offset", &Collider3D::Offset, &Collider3D::SetOffset),
        Field::Property<Collider3D>("isTrigger", &Collider3D::IsTrigger, &Collider3D::SetTrigger));
    return table;
}

Collider3D::Collider3D() : state_(std::make_unique<ColliderState3D>()) {
    // The world's list holds states, and reaches the component through this pointer.
    state_->component = this;
}

Collider3D::~Collider3D() {
    // Removal and the world's own destructor both clear world_, so this runs only for a collider
    // that is still registered.
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

void Collider3D::SetOffset(const Vec3& offset) {
    FieldCheck::Point(*this, "offset", offset, PhysicsLimits3D::MaxSize);
    offset_ = offset;
    ShapeChanged();
}

void Collider3D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    ShapeChanged();
}

void Collider3D::ShapeChanged() {
    state_->dirty = true;
}

Ref<RigidBody3D> Collider3D::AttachedBody() const {
    return Ref<RigidBody3D>(HasObject() ? Object().FindComponentInAncestors<RigidBody3D>()
                                        : nullptr);
}

void Collider3D::Awake() {
    world_ = &GetEngine().System<PhysicsWorld3D>();
    world_->AddCollider(*this);
}

void Collider3D::OnEnable() {
    // OnDisable took the shapes out, so they have to be marked for building again.
    ShapeChanged();
}

void Collider3D::OnDisable() {
    if (world_ != nullptr) {
        world_->ReleaseCollider(*this);
    }
}

void Collider3D::OnDestroy() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
        world_ = nullptr;
    }
}

}  // namespace tf
