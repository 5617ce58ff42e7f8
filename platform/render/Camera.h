#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/PixelRect.h"

namespace tf {

class FieldTable;
class Scene;

// The view of the scene: looks along its object's +z, orthographic or perspective, drawn into a
// rectangle of the screen.
class Camera final : public Component {
public:
    enum class Projection { Orthographic, Perspective };

    static const FieldTable& Fields();

    Projection projection = Projection::Orthographic;
    // Half the view's height, world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical, degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    PixelRect Rect() const { return rect_; }
    // Where the camera draws, set by the drawing backend from the window or surface size.
    // Throws std::invalid_argument for a width or height that is not finite and above 0.
    void SetRect(PixelRect rect);

    // Screen x, y in pixels; z is the distance in front of the camera along its forward axis.
    // Orthographic at z = 0 gives the point on the camera's own plane.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // x, y in pixels; z is the depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // Width over height of the pixel rectangle.
    float Aspect() const { return rect_.width / rect_.height; }
    // Half the view's height, in world units, at `depth` in front of the camera: the
    // orthographic size, or tan(fieldOfView / 2) * depth in perspective.
    float HalfHeightAt(float depth) const;
    // The first camera on an active object of the scene, or nullptr.
    static Camera* Main(const Scene& scene);

private:
    PixelRect rect_;
};

}  // namespace tf
