#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;
class PhysicsWorld3D;
struct BodyState3D;

// A body of the 3D physics world: dynamic under forces and contacts, or kinematic, moved only
// through its transform. A plain component, not a behaviour: it has no enabled flag, only its
// object's active flag. Its pose is written to its transform after every physics step, and a
// transform moved by game code moves the body before the next one. The solid colliders on its
// object and its children are its shape.
class RigidBody3D final : public Component {
public:
    RigidBody3D();
    ~RigidBody3D() override;

    static const FieldTable& Fields();

    // Kinematic: moved only by its transform, pushing dynamic bodies but pushed by nothing.
    // Switched at the next physics step or query, never inside a step.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    // World units.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);

    // World units per second; setting it wakes a sleeping body. Kinematic bodies keep it unused.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Degrees per second about each axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& degreesPerSecond);

    // Kilograms, whatever the shapes.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Rotation about a frozen world axis stays as it is.
    bool FreezeRotationX() const { return freeze_[0]; }
    bool FreezeRotationY() const { return freeze_[1]; }
    bool FreezeRotationZ() const { return freeze_[2]; }
    void SetFreezeRotationX(bool freeze) { SetFreeze(0, freeze); }
    void SetFreezeRotationY(bool freeze) { SetFreeze(1, freeze); }
    void SetFreezeRotationZ(bool freeze) { SetFreeze(2, freeze); }
    // Whether the world let the body fall asleep, resting.
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ColliderOwner;
    friend class PhysicsWorld3D;
    friend class WorldSync3D;

    void SetFreeze(int axis, bool freeze);
    Vec3 CheckedSpeed(const char* field, const Vec3& value, float limit) const;
    void SettingsChanged();

    PhysicsWorld3D* world_ = nullptr;
    std::unique_ptr<BodyState3D> state_;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freeze_[3] = {false, false, false};
};

}  // namespace tf
