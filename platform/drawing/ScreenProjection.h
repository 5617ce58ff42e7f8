#pragma once

#include "platform/core/Math.h"
#include "platform/render/PixelRect.h"

namespace tf {

class Camera;

// A camera's world-to-screen mapping taken once per frame, so thousands of ground vertices do
// not each walk the camera's transform chain. Gives what Camera::WorldToScreenPoint gives.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    // Screen x, y in pixels, z the depth in front of the camera.
    Vec3 Project(Vec3 world) const;
    float Depth(Vec3 world) const { return glm::dot(world - origin_, forward_); }
    // Whether something at this depth can be drawn (in front of the near plane in perspective).
    bool Visible(float depth) const { return !perspective_ || depth > nearClip_; }
    // Screen pixels per world unit at a depth.
    float PixelsPerUnit(float depth) const;
    // The camera's rotation, for drawings that face it.
    Quat ViewRotation() const { return rotation_; }

private:
    float HalfHeight(float depth) const;

    Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 origin_;
    Vec3 right_;
    Vec3 up_;
    Vec3 forward_;
    PixelRect rect_;
    bool perspective_;
    float orthographicSize_;
    float tanHalfFov_;
    float nearClip_;
};

}  // namespace tf
