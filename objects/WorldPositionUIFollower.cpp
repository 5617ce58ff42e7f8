/*
 * Places a UI element over a world position and keeps it within the camera's rectangle when that
 * position is out of view. UpdateWorldPosition does the work on each call: Candidate finds a
 * screen point, PinToEdge brings an outside point back to the border, and KeepInside shifts it so
 * the whole element fits. These steps work in screen pixels, and only the final point is converted
 * to canvas units. Awake and Start must have found the RectTransform and a camera first, or the
 * call does nothing.
 */
#include "objects/WorldPositionUIFollower.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Canvas.h"

namespace tf {
namespace {

// Depths this close to 0 count as the camera's own plane; directions this short stay unscaled.
constexpr float Band = 0.001f;

Vec2 MinOf(const PixelRect& rect) {
    return Vec2(rect.x, rect.y);
}

Vec2 MaxOf(const PixelRect& rect) {
    return Vec2(rect.x + rect.width, rect.y + rect.height);
}

Vec2 CentreOf(const PixelRect& rect) {
    return (MinOf(rect) + MaxOf(rect)) / 2.0f;
}

// Lower edges inside, upper edges outside.
bool Inside(Vec2 point, const PixelRect& rect) {
    const Vec2 min = MinOf(rect);
    const Vec2 max = MaxOf(rect);
    return min.x <= point.x && point.x < max.x && min.y <= point.y && point.y < max.y;
}

// Strict on both sides, so it is false whenever a equals b; the line intersections rely on that to
// avoid dividing by zero.
bool StrictlyBetween(float value, float a, float b) {
    return (a < value && value < b) || (b < value && value < a);
}

float SquaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return d.x * d.x + d.y * d.y;
}

// The lower bound wins when the bounds cross (an element wider than the view).
float ClampLowFirst(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

// A point beyond the rectangle's edge in the direction from its centre (when the direction
// is long enough to normalise).
Vec2 FromDirection(Vec2 direction, const PixelRect& rect) {
    const float length = std::abs(direction.x) + std::abs(direction.y);
    if (length > Band) {
        direction /= length;
    }
    // The scaled direction's parts add up to 1 in size, so this step always leaves the rectangle.
    // In a 100 by 50 view, (3, 1) becomes (0.75, 0.25) and moves 112.5 across and 37.5 up, past
    // the half sizes of 50 and 25. A zero direction gives the centre itself.
    return CentreOf(rect) + direction * (rect.width + rect.height);
}

}  // namespace

const FieldTable& WorldPositionUIFollower::Fields() {
    static const FieldTable table =
        FieldTable::Of<WorldPositionUIFollower>(Field("cam", &WorldPositionUIFollower::cam));
    return table;
}

void WorldPositionUIFollower::Awake() {
    rectTransform_ = Ref<RectTransform>(Object().FindComponent<RectTransform>());
    if (!rectTransform_.Present()) {
        Log::Error(Where() +
                   ": needs a RectTransform on its object; the element stays where it is");
    }
}

void WorldPositionUIFollower::Start() {
    // A camera set by content is kept; the main one only fills an empty field.
    if (!cam.Present()) {
        cam = Ref<Camera>(Camera::Main(GetScene()));
    }
}

void WorldPositionUIFollower::UpdateWorldPosition(Vec3 position) {
    if (!cam.Present() || !rectTransform_.Present()) {
        return;
    }
    const PixelRect rect = cam->Rect();
    Vec2 q = Candidate(*cam, position);
    if (!Inside(q, rect)) {
        q = PinToEdge(q, rect);
    }
    const Canvas* canvas = Object().FindComponentInAncestors<Canvas>(true);
    // Runs for points in view too, since an element near the border could otherwise stick out.
    q = KeepInside(q, rect, canvas);
    rectTransform_->SetPivotPosition(canvas != nullptr ? canvas->ScreenToCanvas(q) : q);
}

Vec2 WorldPositionUIFollower::Candidate(const Camera& camera, Vec3 position) {
    const PixelRect rect = camera.Rect();
    const Vec3 screen = camera.WorldToScreenPoint(position);
    if (screen.z > Band) {
        return Vec2(screen.x, screen.y);
    }
    if (screen.z < -Band) {
        // Behind the camera the projection comes out mirrored; only the size is used, not the
        // rectangle's corner.
        const Vec2 mirrored(rect.width - screen.x, rect.height - screen.y);
        if (!Inside(mirrored, rect)) {
            // Already outside, so PinToEdge can use it as it is; a mirrored point inside the view
            // would pass for a visible target and is pushed out below.
            return mirrored;
        }
        return FromDirection(mirrored - CentreOf(rect), rect);
    }
    // Near the camera's plane the perspective divide has almost no depth to work with, so the
    // direction comes from the camera's own x and y instead.
    const Vec3 local = camera.GetTransform().InverseTransformPoint(position);
    return FromDirection(Vec2(local.x, local.y), rect);
}

// Follows the line from the centre to q and returns where it leaves the rectangle. In a view from
// (0, 0) to (100, 50), q = (150, 125) first meets x = 100 at y = 75, then y = 50 at x = 75. The
// second crossing is nearer the centre, so (75, 50) wins.
Vec2 WorldPositionUIFollower::PinToEdge(Vec2 q, const PixelRect& rect) {
    const Vec2 centre = CentreOf(rect);
    const float xEdge = q.x > centre.x ? MaxOf(rect).x : MinOf(rect).x;
    const float yEdge = q.y > centre.y ? MaxOf(rect).y : MinOf(rect).y;
    // Infinity lets a horizontal crossing win when the vertical edge was not crossed.
    float vertical = std::numeric_limits<float>::infinity();
    if (const std::optional<float> y = VerticallLineIntersection(xEdge, centre, q)) {
        q = Vec2(xEdge, *y);
        vertical = SquaredDistance(centre, q);
    }
    // Through a corner both crossings are as near: the vertical edge's stays.
    if (const std::optional<float> x = HorizontalLineIntersection(yEdge, centre, q)) {
        const Vec2 crossing(*x, yEdge);
        if (vertical > SquaredDistance(centre, crossing)) {
            q = crossing;
        }
    }
    // With neither edge crossed, as for a point exactly on the upper edge, q comes back unchanged.
    return q;
}

Vec2 WorldPositionUIFollower::KeepInside(Vec2 q, const PixelRect& rect,
                                         const Canvas* canvas) const {
    // The element's size in screen pixels, which its canvas scales from reference pixels.
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Vec2 size = rectTransform_->Rect().size * scale;
    const Vec2 pivot = rectTransform_->pivot;
    const Vec2 min = MinOf(rect);
    const Vec2 max = MaxOf(rect);
    // The limits allow for the pivot's place in the element: 20 pixels wide with a pivot of 0.25
    // in a view from 0 to 100, it may stand from 5 to 85, which puts its sides at 0 and 100.
    return Vec2(ClampLowFirst(q.x, min.x + size.x * pivot.x, max.x + size.x * (pivot.x - 1.0f)),
                ClampLowFirst(q.y, min.y + size.y * pivot.y, max.y + size.y * (pivot.y - 1.0f)));
}

std::optional<float> WorldPositionUIFollower::VerticallLineIntersection(float intersectionX, Vec2 a,
                                                                        Vec2 b) {
    if (!StrictlyBetween(intersectionX, a.x, b.x)) {
        return std::nullopt;
    }
    // The fraction is how far along a to b the edge lies, and it is strictly between 0 and 1 here.
    return a.y + (b.y - a.y) * ((intersectionX - a.x) / (b.x - a.x));
}

std::optional<float> WorldPositionUIFollower::HorizontalLineIntersection(float intersectionY,
                                                                         Vec2 a, Vec2 b) {
    if (!StrictlyBetween(intersectionY, a.y, b.y)) {
        return std::nullopt;
    }
    return a.x + (b.x - a.x) * ((intersectionY - a.y) / (b.y - a.y));
}

}  // namespace tf
