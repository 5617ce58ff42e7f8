/*
 * Holds a rigid body's settings and keeps its Bullet body in line with them through the world.
 * Setting changes mark the state and ask for a sync at once. The pose lives in the transform: the
 * setters write it there and then have the world sync the body. Velocities go straight to the
 * Bullet body, with a copy kept here for the time before one exists. Awake registers the body, and
 * OnDestroy or the destructor takes it out.
 */
#include "platform/physics3d/RigidBody3D.h"
#include "platform/core/LogText.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/PhysicsLimits3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/BulletConvert.h"

namespace tf {

const FieldTable& RigidBody3D::Fields() {
    // Built once, at the first call. The properties name the setters, so values set through the
    // table meet the same checks as those set by code.
    static const FieldTable table = FieldTable::Of<RigidBody3D>(
        Field::Property<RigidBody3D>("isKinematic", &RigidBody3D::IsKinematic,
                                     &RigidBody3D::SetKinematic),
        Field::Property<RigidBody3D>("mass", &RigidBody3D::Mass, &RigidBody3D::SetMass),
        Field::Property<RigidBody3D>("useGravity", &RigidBody3D::UseGravity,
                                     &RigidBody3D::SetUseGravity),
        Field::Property<RigidBody3D>("freezeRotationX", &RigidBody3D::FreezeRotationX,
                                     &RigidBody3D::SetFreezeRotationX),
        Field::Property<RigidBody3D>("freezeRotationY", &RigidBody3D::FreezeRotationY,
                                     &RigidBody3D::SetFreezeRotationY),
        Field::Property<RigidBody3D>("freezeRotationZ", &RigidBody3D::FreezeRotationZ,
                                     &RigidBody3D::SetFreezeRotationZ));
    return table;
}

RigidBody3D::RigidBody3D() : state_(std::make_unique<BodyState3D>()) {
    state_->component = this;
}

RigidBody3D::~RigidBody3D() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

std::string RigidBody3D::Where() const {
    return HasObject() ? "RigidBody3D on \"" + Object().Path() + "\"" : "RigidBody3D";
}

void RigidBody3D::SettingsChanged() {
    // Marked even when there is no world yet, so a setting made before Awake is still pending when
    // AddBody first syncs the body.
    state_->settingsDirty = true;
    if (world_ != nullptr) {
        world_->BodyChanged(*this);
    }
}

void RigidBody3D::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    SettingsChanged();
}

Vec3 RigidBody3D::Position() const {
    return GetTransform().Position();
}

void RigidBody3D::SetPosition(const Vec3& position) {
    if (!IsFinite(position)) {
        throw std::invalid_argument(Where() + ": position must be finite");
    }
    GetTransform().SetPosition(position);
    if (world_ != nullptr) {
        world_->BodyChanged(*this);
    }
}

Quat RigidBody3D::Rotation() const {
    return GetTransform().Rotation();
}

void RigidBody3D::SetRotation(const Quat& rotation) {
    // A zero quaternion cannot be normalized, so it is refused. Other lengths are brought to 1:
    // (2, 0, 0, 0) is stored as (1, 0, 0, 0).
    if (!IsFinite(rotation) || !(glm::length(rotation) > 0.0f)) {
        throw std::invalid_argument(Where() + ": rotation must be a finite, non-zero quaternion");
    }
    GetTransform().SetRotation(glm::normalize(rotation));
    if (world_ != nullptr) {
        world_->BodyChanged(*this);
    }
}

Vec3 RigidBody3D::CheckedSpeed(const char* field, const Vec3& value, float limit) const {
    if (!IsFinite(value)) {
        throw std::invalid_argument(Where() + ": " + field + " must be finite");
    }
    const float length = glm::length(value);
    // Too high a speed is no error: the vector is shortened and keeps its direction. With a limit
    // of 10, (30, 40, 0) has length 50 and becomes (6, 8, 0).
    return length > limit ? value * (limit / length) : value;
}

Vec3 RigidBody3D::Velocity() const {
    // Gravity and contacts change the velocity inside Bullet, so its value wins once a body
    // exists; velocity_ is only the last one set.
    return state_->body != nullptr ? FromBt(state_->body->getLinearVelocity()) : velocity_;
}

void RigidBody3D::SetVelocity(const Vec3& velocity) {
    velocity_ = CheckedSpeed("velocity", velocity, PhysicsLimits3D::MaxSpeed);
    // For a kinematic body the value is stored but not handed to Bullet.
    if (state_->body != nullptr && !kinematic_) {
        state_->body->setLinearVelocity(ToBt(velocity_));
        // A sleeping body would not notice.
        state_->body->activate(true);
    }
}

Vec3 RigidBody3D::AngularVelocity() const {
    // Bullet works in radians per second and this class in degrees: pi from Bullet reads as 180
    // here.
    return state_->body != nullptr ? FromBt(state_->body->getAngularVelocity()) * RadToDeg
                                   : angularVelocity_;
}

void RigidBody3D::SetAngularVelocity(const Vec3& degreesPerSecond) {
    angularVelocity_ =
        CheckedSpeed("angular velocity", degreesPerSecond, PhysicsLimits3D::MaxAngularSpeed);
    if (state_->body != nullptr && !kinematic_) {
        state_->body->setAngularVelocity(ToBt(angularVelocity_ * DegToRad));
        state_->body->activate(true);
    }
}

void RigidBody3D::SetMass(float mass) {
    // Both bounds are allowed values. NaN fails the comparisons, so the negated test refuses it
    // too.
    if (!(mass >= PhysicsLimits3D::MinMass && mass <= PhysicsLimits3D::MaxMass)) {
        throw std::invalid_argument(Where() + ": mass must be finite and within " +
                                    LogText::Number(PhysicsLimits3D::MinMass) + ".." +
                                    LogText::Number(PhysicsLimits3D::MaxMass) + ", got " +
                                    LogText::Number(mass));
    }
    mass_ = mass;
    SettingsChanged();
}

void RigidBody3D::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (state_->body != nullptr) {
        // No sync is needed, as PhysicsStep reads the flag at each step. A sleeping body has to be
        // woken, or it would hang in place after gravity is switched on.
        state_->body->activate(true);
    }
}

void RigidBody3D::SetFreeze(int axis, bool freeze) {
    freeze_[axis] = freeze;
    SettingsChanged();
}

bool RigidBody3D::IsSleeping() const {
    // A body with no Bullet body, or one out of the world, counts as not sleeping.
    return state_->body != nullptr && state_->inWorld &&
           state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody3D::Awake() {
    world_ = &GetEngine().System<PhysicsWorld3D>();
    world_->AddBody(*this);
}

void RigidBody3D::OnEnable() {
    if (world_ != nullptr) {
        world_->BodyChanged(*this);
    }
}

void RigidBody3D::OnDisable() {
    if (world_ != nullptr) {
        // The body stays on the world's list, so enabling it again takes just another sync, not a
        // new registration.
        world_->BodyChanged(*this);
    }
}

void RigidBody3D::OnDestroy() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
        world_ = nullptr;
    }
}

}  // namespace tf
