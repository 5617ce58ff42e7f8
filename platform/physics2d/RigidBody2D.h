#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/fields/EnumName.h"

namespace tf {

class PhysicsWorld2D;
struct BodyState2D;

// How a 2D rigid body moves: dynamic under forces and contacts, kinematic only by its velocity,
// static not at all.
enum class BodyType2D { Dynamic, Kinematic, Static };
inline constexpr EnumName<BodyType2D> BodyType2DNames[] = {{BodyType2D::Dynamic, "Dynamic"},
                                                           {BodyType2D::Kinematic, "Kinematic"},
                                                           {BodyType2D::Static, "Static"}};
inline std::span<const EnumName<BodyType2D>> EnumNames(BodyType2D) {
    return BodyType2DNames;
}

class FieldTable;

// A body of the 2D physics world. It turns about z; its pose is written to its transform after
// every physics step, and a transform moved by game code moves the body before the next one.
// Setters refuse values that are not finite, and content's values outside PhysicsLimits2D (mass,
// gravity scale), with an invalid-argument error naming the object and the field. Speeds set
// during play past the limits are clamped, with a warning.
class RigidBody2D final : public Component {
public:
    RigidBody2D();
    ~RigidBody2D() override;

    static const FieldTable& Fields();

    BodyType2D Type() const { return type_; }
    void SetType(BodyType2D type);

    // World units.
    Vec2 Position() const;
    void SetPosition(const Vec2& position);
    // Degrees anticlockwise about z.
    float Rotation() const;
    void SetRotation(float degrees);

    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(const Vec2& velocity);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Kilograms, whatever the shapes; the density of the colliders follows from it.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Off: the body neither moves nor touches anything, and queries do not see its colliders.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Newtons at the centre of mass, for the next step.
    void AddForce(const Vec2& force);
    // Newton-seconds at the centre of mass, at once.
    void AddImpulse(const Vec2& impulse);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class ColliderOwner;
    friend class PhysicsWorld2D;
    friend class WorldSync2D;

    void CheckFinite(const char* field, float value) const;
    void CheckFinite(const char* field, const Vec2& value) const;
    void CheckForce(const char* field, const Vec2& value) const;
    // The value with its magnitude cut to `limit`; warns once until the values are back in range.
    Vec2 ClampedSpeed(const char* field, const Vec2& value, float limit);
    float ClampedSpeed(const char* field, float value, float limit);
    // Warns of a clamp, once until the values are back in range; returns `inRange`.
    bool InRange(bool inRange, const char* field, double value, float limit);
    void SettingsChanged();

    PhysicsWorld2D* world_ = nullptr;
    std::unique_ptr<BodyState2D> state_;
    BodyType2D type_ = BodyType2D::Dynamic;
    Vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool speedClampLogged_ = false;
};

}  // namespace tf
