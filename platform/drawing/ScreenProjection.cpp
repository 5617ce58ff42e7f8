/*
 * Copies a camera's position, axes and lens values at construction, then projects points with dot
 * products alone. Later changes to the camera do not reach an existing object, so a moved camera
 * needs a new one.
 */
#include "platform/drawing/ScreenProjection.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace tf {

ScreenProjection::ScreenProjection(const Camera& camera)
    : rect_(camera.Rect()),
      perspective_(camera.projection == Camera::Projection::Perspective),
      orthographicSize_(camera.orthographicSize),
      tanHalfFov_(std::tan(camera.fieldOfView * 0.5f * DegToRad)),
      nearClip_(camera.nearClip) {
    const Transform& transform = camera.GetTransform();
    const Quat rotation = transform.Rotation();
    rotation_ = rotation;
    origin_ = transform.Position();
    right_ = rotation * Vec3(1.0f, 0.0f, 0.0f);
    up_ = rotation * Vec3(0.0f, 1.0f, 0.0f);
    forward_ = rotation * Vec3(0.0f, 0.0f, 1.0f);
}

float ScreenProjection::HalfHeight(float depth) const {
    return perspective_ ? tanHalfFov_ * depth : orthographicSize_;
}

Vec3 ScreenProjection::Project(Vec3 world) const {
    const Vec3 offset = world - origin_;
    const float depth = glm::dot(offset, forward_);
    const float halfHeight = HalfHeight(depth);
    float u = 0.0f;
    float v = 0.0f;
    // In perspective a point level with the camera has a half height of 0; u and v then stay 0,
    // which puts it at the rectangle's centre.
    if (halfHeight != 0.0f) {
        // Half the view's width is halfHeight times the aspect ratio: a 720x1280 rectangle with
        // halfHeight 5 reaches 2.8125 units to either side, where u is 1 or -1.
        u = glm::dot(offset, right_) / (halfHeight * rect_.width / rect_.height);
        v = glm::dot(offset, up_) / halfHeight;
    }
    return Vec3(rect_.x + (u + 1.0f) * 0.5f * rect_.width,
                rect_.y + (v + 1.0f) * 0.5f * rect_.height, depth);
}

float ScreenProjection::PixelsPerUnit(float depth) const {
    const float halfHeight = HalfHeight(depth);
    // Behind a perspective camera the half height is negative; the size stays positive.
    return halfHeight != 0.0f ? rect_.height * 0.5f / std::abs(halfHeight) : 0.0f;
}

}  // namespace tf
