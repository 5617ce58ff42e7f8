#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// Position, rotation and scale of a scene object, local to its parent. Euler angles are degrees,
// applied about z, then x, then y, and read back in [0, 360).
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position) { localPosition_ = position; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale) { localScale_ = scale; }
    Vec3 LocalEulerAngles() const { return EulerFromRotation(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(RotationFromEuler(degrees)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return EulerFromRotation(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(RotationFromEuler(degrees)); }
    // Product of the scales up the parent chain (exact when nothing is rotated with skew).
    Vec3 LossyScale() const;

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;

    // World axes of this object.
    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    // Rotations that turn one world axis onto a direction.
    void SetRight(const Vec3& direction);
    void SetUp(const Vec3& direction);
    void SetForward(const Vec3& direction);
    // Turns +z towards the point, keeping `up` (world +y by default) as up.
    void LookAt(const Vec3& point, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

    static Quat RotationFromEuler(const Vec3& degrees);
    static Vec3 EulerFromRotation(const Quat& rotation);
    // The rotation that turns +z towards `direction` with `up` as up; identity for a zero
    // direction.
    static Quat LookRotation(const Vec3& direction, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
    // The shortest rotation turning `from` onto `to`.
    static Quat FromToRotation(const Vec3& from, const Vec3& to);

private:
    Transform* ParentTransform() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

}  // namespace tf
