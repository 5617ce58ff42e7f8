/*
 * Holds a 2D body's settings and speeds on the component and carries them to its Box2D body once
 * there is one. Setters with limits check the value before storing it. Speeds and forces then go
 * straight to Box2D, while type, mass, gravity scale, simulation and rotation lock mark the state
 * dirty and tell the world. The pose lives in the transform: its setters write there and report a
 * move. The world is known from Awake until OnDestroy; outside that span setters just store.
 */
#include "platform/physics2d/RigidBody2D.h"
#include "platform/fields/FieldTable.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/internal/BodyState2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"

namespace tf {
namespace {}  // namespace

const FieldTable& RigidBody2D::Fields() {
    // Binds the setters rather than the members, so a value set through the table meets the same
    // checks and dirty marking as one set by code.
    static const FieldTable table = FieldTable::Of<RigidBody2D>(
        Field::Property<RigidBody2D>("bodyType", &RigidBody2D::Type, &RigidBody2D::SetType),
        Field::Property<RigidBody2D>("mass", &RigidBody2D::Mass, &RigidBody2D::SetMass),
        Field::Property<RigidBody2D>("gravityScale", &RigidBody2D::GravityScale,
                                     &RigidBody2D::SetGravityScale),
        Field::Property<RigidBody2D>("simulated", &RigidBody2D::Simulated,
                                     &RigidBody2D::SetSimulated),
        Field::Property<RigidBody2D>("freezeRotation", &RigidBody2D::FreezeRotation,
                                     &RigidBody2D::SetFreezeRotation));
    return table;
}

RigidBody2D::RigidBody2D() : state_(std::make_unique<BodyState2D>()) {
    // Queries reach the component through this pointer when they fill a hit's rigid body.
    state_->component = this;
}

RigidBody2D::~RigidBody2D() {
    // Covers a body destroyed without OnDestroy, which clears `world_` and so keeps the removal
    // from running twice.
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

std::string RigidBody2D::Where() const {
    return HasObject() ? "RigidBody2D on \"" + Object().Path() + "\"" : "RigidBody2D";
}

void RigidBody2D::CheckFinite(const char* field, float value) const {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(Where() + ": " + field + " must be finite, got " +
                                    LogText::Number(value));
    }
}

void RigidBody2D::CheckFinite(const char* field, const Vec2& value) const {
    CheckFinite(field, value.x);
    CheckFinite(field, value.y);
}

Vec2 RigidBody2D::ClampedSpeed(const char* field, const Vec2& value, float limit) {
    CheckFinite(field, value);
    // In double: the square of a finite float may not be one.
    const double length = std::hypot(static_cast<double>(value.x), static_cast<double>(value.y));
    if (!InRange(length <= limit, field, length, limit)) {
        // Scales both parts alike, so the direction stays: (300, 400) under a limit of 100 has
        // length 500 and becomes (60, 80).
        return value * static_cast<float>(limit / length);
    }
    return value;
}

float RigidBody2D::ClampedSpeed(const char* field, float value, float limit) {
    CheckFinite(field, value);
    if (!InRange(std::abs(value) <= limit, field, value, limit)) {
        // Keeps the sign of the turn: -50 under a limit of 20 becomes -20.
        return std::copysign(limit, value);
    }
    return value;
}

bool RigidBody2D::InRange(bool inRange, const char* field, double value, float limit) {
    if (!inRange && !speedClampLogged_) {
        Log::Warning(Where() + ": " + field + " " + LogText::Number(static_cast<float>(value)) +
                     " is past the physics limit of " + LogText::Number(limit) + "; clamped");
    }
    // Linear and angular speed share this flag, so an in-range value of either lets the next clamp
    // warn again.
    speedClampLogged_ = !inRange;
    return inRange;
}

void RigidBody2D::SettingsChanged() {
    // Set even without a world, so a change made before Awake is still marked when the body is
    // added.
    state_->settingsDirty = true;
    if (world_ != nullptr) {
        world_->BodyChanged(*this);
    }
}

void RigidBody2D::SetType(BodyType2D type) {
    type_ = type;
    SettingsChanged();
}

Vec2 RigidBody2D::Position() const {
    return Vec2(GetTransform().Position());
}

void RigidBody2D::SetPosition(const Vec2& position) {
    CheckFinite("position", position);
    Transform& transform = GetTransform();
    // Keeps z, which the 2D body does not use but depth filters read.
    transform.SetPosition(Vec3(position, transform.Position().z));
    if (world_ != nullptr) {
        world_->BodyMoved(*this);
    }
}

float RigidBody2D::Rotation() const {
    // Brings the angle into 0 up to but not including 360: -90 becomes 270. A tiny negative such
    // as -0.000001 rounds to exactly 360 after the addition, so the return turns that into 0.
    float degrees = AngleAboutZ(GetTransform().Rotation()) * RadToDeg;
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees >= 360.0f ? 0.0f : degrees;
}

void RigidBody2D::SetRotation(float degrees) {
    CheckFinite("rotation", degrees);
    Transform& transform = GetTransform();
    const Quat rotation = transform.Rotation();
    // Applies the difference about the world's z instead of replacing the rotation, so a turn
    // about another axis survives. At 30 degrees, asking for 90 turns by 60.
    const float turn = degrees * DegToRad - AngleAboutZ(rotation);
    transform.SetRotation(glm::angleAxis(turn, Vec3(0.0f, 0.0f, 1.0f)) * rotation);
    if (world_ != nullptr) {
        world_->BodyMoved(*this);
    }
}

Vec2 RigidBody2D::Velocity() const {
    // Contacts and forces change the live speed, so Box2D's value wins; the stored one is the last
    // value set and answers until a body exists.
    return state_->body != nullptr ? FromB2(state_->body->GetLinearVelocity()) : velocity_;
}

void RigidBody2D::SetVelocity(const Vec2& velocity) {
    velocity_ = ClampedSpeed("velocity", velocity, PhysicsLimits2D::MaxSpeed);
    if (state_->body != nullptr) {
        state_->body->SetLinearVelocity(ToB2(velocity_));
    }
}

float RigidBody2D::AngularVelocity() const {
    // Box2D works in radians per second, the component in degrees.
    return state_->body != nullptr ? state_->body->GetAngularVelocity() * RadToDeg
                                   : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ =
        ClampedSpeed("angular velocity", degreesPerSecond, PhysicsLimits2D::MaxAngularSpeed);
    if (state_->body != nullptr) {
        state_->body->SetAngularVelocity(angularVelocity_ * DegToRad);
    }
}

void RigidBody2D::SetMass(float mass) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(mass >= PhysicsLimits2D::MinMass && mass <= PhysicsLimits2D::MaxMass)) {
        throw std::invalid_argument(Where() + ": mass must be finite and within " +
                                    LogText::Number(PhysicsLimits2D::MinMass) + ".." +
                                    LogText::Number(PhysicsLimits2D::MaxMass) + ", got " +
                                    LogText::Number(mass));
    }
    mass_ = mass;
    state_->massDirty = true;
    SettingsChanged();
}

void RigidBody2D::SetGravityScale(float scale) {
    if (!(std::abs(scale) <= PhysicsLimits2D::MaxGravityScale)) {
        throw std::invalid_argument(Where() + ": gravity scale must be finite and within +-" +
                                    LogText::Number(PhysicsLimits2D::MaxGravityScale) + ", got " +
                                    LogText::Number(scale));
    }
    gravityScale_ = scale;
    SettingsChanged();
}

void RigidBody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    SettingsChanged();
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    SettingsChanged();
}

void RigidBody2D::CheckForce(const char* field, const Vec2& value) const {
    CheckFinite(field, value);
    // A finite vector whose squared length overflows gives an infinite length here and is refused
    // as well.
    if (!(glm::length(value) <= PhysicsLimits2D::MaxForce)) {
        throw std::invalid_argument(Where() + ": " + field + " is past the physics limit of " +
                                    LogText::Number(PhysicsLimits2D::MaxForce));
    }
}

void RigidBody2D::AddForce(const Vec2& force) {
    CheckForce("force", force);
    // Without a Box2D body the force is dropped, not kept for later. The `true` wakes a sleeping
    // body, which would otherwise ignore it.
    if (state_->body != nullptr) {
        state_->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void RigidBody2D::AddImpulse(const Vec2& impulse) {
    CheckForce("impulse", impulse);
    if (state_->body != nullptr) {
        state_->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    }
}

void RigidBody2D::Awake() {
    world_ = &GetEngine().System<PhysicsWorld2D>();
    world_->AddBody(*this);
}

void RigidBody2D::OnDestroy() {
    if (world_ != nullptr) {
        // The world must let go of the body before the pointer is cleared; afterwards setters no
        // longer reach it.
        world_->RemoveBody(*this);
        world_ = nullptr;
    }
}

}  // namespace tf
