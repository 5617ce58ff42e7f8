/*
 * Converts points between the world and the camera's pixel rectangle, for orthographic and
 * perspective views. Both directions take the axes from the transform and the half height of the
 * view at a depth, so they undo each other wherever that half height is not zero. The z of a
 * screen point is its distance along the camera's forward axis.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/fields/EnumName.h"
#include "platform/fields/FieldTable.h"

namespace tf {

inline constexpr EnumName<Camera::Projection> ProjectionNames[] = {
    {Camera::Projection::Orthographic, "Orthographic"},
    {Camera::Projection::Perspective, "Perspective"}};

// The argument's value is unused; its type picks the overload.
std::span<const EnumName<Camera::Projection>> EnumNames(Camera::Projection) {
    return ProjectionNames;
}

namespace {

// The camera's world axes; its scale plays no part in the view.
struct ViewAxes {
    Vec3 origin;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

ViewAxes AxesOf(const Transform& transform) {
    const Quat rotation = transform.Rotation();
    return ViewAxes{transform.Position(), rotation * Vec3(1.0f, 0.0f, 0.0f),
                    rotation * Vec3(0.0f, 1.0f, 0.0f), rotation * Vec3(0.0f, 0.0f, 1.0f)};
}

}  // namespace

const FieldTable& Camera::Fields() {
    static const FieldTable table = FieldTable::Of<Camera>(
        Field("projection", &Camera::projection),
        Field("orthographicSize", &Camera::orthographicSize),
        Field("fieldOfView", &Camera::fieldOfView), Field("nearClip", &Camera::nearClip),
        Field("farClip", &Camera::farClip));
    return table;
}

void Camera::SetRect(PixelRect rect) {
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) &&
                        std::isfinite(rect.width) && std::isfinite(rect.height);
    // ScreenToWorldPoint divides by both sizes, so 0 is refused. A throw leaves the old rectangle
    // in place.
    if (!finite || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        throw std::invalid_argument(
            "a camera's pixel rectangle needs a finite position and a "
            "finite width and height above 0");
    }
    rect_ = rect;
}

float Camera::HalfHeightAt(float depth) const {
    if (projection == Projection::Orthographic) {
        return orthographicSize;
    }
    // Half the angle spans half the height: 60 degrees at depth 10 gives tan(30) * 10, about 5.77.
    return std::tan(fieldOfView * 0.5f * DegToRad) * depth;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const ViewAxes axes = AxesOf(GetTransform());
    // -1..1 across the pixel rectangle.
    const float u = (screen.x - rect_.x) / rect_.width * 2.0f - 1.0f;
    // In a rectangle 600 high starting at 0, y = 450 gives 0.5, halfway from the centre to the
    // upper edge.
    const float v = (screen.y - rect_.y) / rect_.height * 2.0f - 1.0f;
    const float halfHeight = HalfHeightAt(screen.z);
    const float halfWidth = halfHeight * Aspect();
    return axes.origin + axes.right * (u * halfWidth) + axes.up * (v * halfHeight) +
           axes.forward * screen.z;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const ViewAxes axes = AxesOf(GetTransform());
    const Vec3 offset = world - axes.origin;
    // Negative behind the camera. In perspective the half height then turns negative too and the
    // point lands mirrored, so callers need to look at the returned z.
    const float depth = glm::dot(offset, axes.forward);
    const float halfHeight = HalfHeightAt(depth);
    float u = 0.0f;
    float v = 0.0f;
    // A perspective point in the camera's own plane has no projection: it lands at the centre.
    if (halfHeight != 0.0f) {
        u = glm::dot(offset, axes.right) / (halfHeight * Aspect());
        v = glm::dot(offset, axes.up) / halfHeight;
    }
    return Vec3(rect_.x + (u + 1.0f) * 0.5f * rect_.width,
                rect_.y + (v + 1.0f) * 0.5f * rect_.height, depth);
}

Camera* Camera::Main(const Scene& scene) {
    return scene.FindComponentOfType<Camera>();
}

}  // namespace tf
