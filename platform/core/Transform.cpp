/*
 * Stores only local values and derives world ones on demand by recursing up the parent chain, so
 * nothing is cached and a parent's change shows at once. World setters work backwards, converting
 * the wanted world value into the parent's space before storing it. The direction setters and
 * LookAt build a world rotation with the static helpers and pass it to SetRotation.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace tf {
namespace {

// Examples: -90 stays -90 after fmod and becomes 270, while 720 becomes 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative angle can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Vectors too short to have a usable direction become exactly zero, which the rotation helpers
// below test for.
Vec3 SafeNormal(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vec3(0.0f);
}

}  // namespace

Transform* Transform::ParentTransform() const {
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* parent = ParentTransform();
    // The rightmost matrix acts first: a point is scaled, rotated and moved locally, then carried
    // through the parent.
    return parent != nullptr ? parent->LocalToWorld() * local : local;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    // The parent's full matrix applies here, so its scale moves children too: local x 3 under an
    // unrotated parent at x 10 with scale 2 gives world x 16.
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = ParentTransform();
    const Quat normalised = glm::normalize(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    localRotation_ = parent != nullptr
                         ? glm::normalize(glm::inverse(parent->Rotation()) * normalised)
                         : normalised;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
    // Uses rotation alone, so position and scale have no effect and the length is kept.
    return Rotation() * local;
}

Vec3 Transform::Right() const {
    return Rotation() * Vec3(1.0f, 0.0f, 0.0f);
}
Vec3 Transform::Up() const {
    return Rotation() * Vec3(0.0f, 1.0f, 0.0f);
}
Vec3 Transform::Forward() const {
    return Rotation() * Vec3(0.0f, 0.0f, 1.0f);
}

void Transform::SetRight(const Vec3& direction) {
    // The turn starts from the unrotated world axis, not the current pose, so any earlier twist
    // about the axis is lost.
    SetRotation(FromToRotation(Vec3(1.0f, 0.0f, 0.0f), direction));
}

void Transform::SetUp(const Vec3& direction) {
    SetRotation(FromToRotation(Vec3(0.0f, 1.0f, 0.0f), direction));
}

void Transform::SetForward(const Vec3& direction) {
    SetRotation(LookRotation(direction));
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
    // A point at this object's own position gives a zero direction, which resets the world
    // rotation to identity.
    SetRotation(LookRotation(point - Position(), up));
}

Quat Transform::RotationFromEuler(const Vec3& degrees) {
    const Quat aboutY = glm::angleAxis(degrees.y * DegToRad, Vec3(0.0f, 1.0f, 0.0f));
    const Quat aboutX = glm::angleAxis(degrees.x * DegToRad, Vec3(1.0f, 0.0f, 0.0f));
    const Quat aboutZ = glm::angleAxis(degrees.z * DegToRad, Vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(aboutY * aboutX * aboutZ);
}

Vec3 Transform::EulerFromRotation(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the matrix entry slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x close to 90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered. All of it goes to y and z stays 0: (90, 30, 10) reads back
        // as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(Wrap360(x * RadToDeg), Wrap360(y * RadToDeg), Wrap360(z * RadToDeg));
}

Quat Transform::LookRotation(const Vec3& direction, const Vec3& up) {
    const Vec3 forward = SafeNormal(direction);
    if (forward == Vec3(0.0f)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // An up vector that is zero or parallel to forward defines no side axis, as when looking
    // straight up with the default up, so the shortest turn is used.
    if (glm::length(glm::cross(up, forward)) < 1e-6f) {
        return FromToRotation(Vec3(0.0f, 0.0f, 1.0f), forward);
    }
    // The left-handed variant aims +z at the target, matching Forward; the right-handed one would
    // aim -z.
    return glm::normalize(glm::quatLookAtLH(forward, SafeNormal(up)));
}

Quat Transform::FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = SafeNormal(from);
    const Vec3 b = SafeNormal(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // glm::rotation needs unit vectors, hence the normalised a and b.
    return glm::normalize(glm::rotation(a, b));
}

}  // namespace tf
