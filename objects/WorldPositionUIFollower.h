#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tf {

class Canvas;
class FieldTable;

// Places its UI element over a world point as the camera sees it, and keeps the element on
// screen when the point is not: a point out of view or behind the camera pins the element to
// the edge of the camera's pixel rectangle, on the line from the rectangle's centre towards the
// point, and the element always stays wholly inside the rectangle. The base of screen-edge
// markers: a derived component calls UpdateWorldPosition with the point it tracks; this one has
// no per-frame step of its own. The element is placed through its rect transform, in the
// reference pixels of its canvas.
class WorldPositionUIFollower : public Behaviour {
public:
    static const FieldTable& Fields();

    // The camera whose view is used; when absent on the first frame, the scene's main camera.
    Ref<Camera> cam;

    // Takes the element's rect transform from the same object.
    void Awake() override;
    // Fills in the camera. A derived component that overrides Start calls this one first.
    void Start() override;

protected:
    // Moves the element for a world point. Nothing happens without a camera or a rect transform.
    virtual void UpdateWorldPosition(Vec3 position);

    // The element that is moved; absent when the object has no rect transform.
    const Ref<RectTransform>& ElementRect() const { return rectTransform_; }

private:
    // Where the segment from a to b crosses the vertical line at x, for an x strictly between
    // a.x and b.x; nothing otherwise.
    static std::optional<float> VerticallLineIntersection(float intersectionX, Vec2 a, Vec2 b);
    // The same across the horizontal line at y.
    static std::optional<float> HorizontalLineIntersection(float intersectionY, Vec2 a, Vec2 b);

    // The point to show, in the camera's screen pixels, before it is pinned to the edge.
    static Vec2 Candidate(const Camera& camera, Vec3 position);
    // The first crossing of the segment from the rectangle's centre to q with its edge lines.
    static Vec2 PinToEdge(Vec2 q, const PixelRect& rect);
    // Moves q inwards until the whole element lies inside the rectangle.
    Vec2 KeepInside(Vec2 q, const PixelRect& rect, const Canvas* canvas) const;

    Ref<RectTransform> rectTransform_;
};

}  // namespace tf
