/*
 * Builds the convex shapes that queries cast or test, each reduced to a few local points, a
 * rounding radius and a pose. The factories check their input before the shape is used, and Area
 * is a Box with its size worked out from two corners. Proxy hands the result to Box2D's distance
 * code, and Bounds gives the box that encloses the shape along its whole path.
 */
#include "platform/physics2d/internal/CastShape2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics2d/internal/Box2DConvert.h"

namespace tf {
namespace {

void CheckCentre(const Vec2& centre) {
    if (!IsFinite(centre)) {
        throw std::invalid_argument("query position must be finite");
    }
}

void CheckSize(const char* what, float value) {
    // The first test catches negative values and NaN, the second infinity. Zero passes, so a shape
    // may shrink to a line or a point.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("query ") + what +
                                    " must be finite and 0 or more, got " + std::to_string(value));
    }
}

b2Transform PoseAt(const Vec2& centre, float angle) {
    if (!std::isfinite(angle)) {
        throw std::invalid_argument("query angle must be finite");
    }
    return b2Transform(ToB2(centre), b2Rot(angle * DegToRad));
}

}  // namespace

CastShape2D CastShape2D::Circle(const Vec2& centre, float radius) {
    CheckCentre(centre);
    CheckSize("radius", radius);
    CastShape2D shape;
    // One point at the centre, swollen by the radius.
    shape.points[0] = b2Vec2(0.0f, 0.0f);
    shape.count = 1;
    shape.radius = radius;
    shape.pose = PoseAt(centre, 0.0f);
    return shape;
}

CastShape2D CastShape2D::Box(const Vec2& centre, const Vec2& size, float angle) {
    CheckCentre(centre);
    CheckSize("width", size.x);
    CheckSize("height", size.y);
    CastShape2D shape;
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    // Corners run anticlockwise from the lower left: a size of (4, 2) gives x of -2 and 2 and y of
    // -1 and 1. The radius stays 0, so the corners are sharp.
    shape.points = {b2Vec2(-hx, -hy), b2Vec2(hx, -hy), b2Vec2(hx, hy), b2Vec2(-hx, hy)};
    shape.count = 4;
    shape.pose = PoseAt(centre, angle);
    return shape;
}

CastShape2D CastShape2D::Capsule(const Vec2& centre, const Vec2& size, CapsuleDirection2D direction,
                                 float angle) {
    CheckCentre(centre);
    CheckSize("width", size.x);
    CheckSize("height", size.y);
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    CastShape2D shape;
    shape.radius = (vertical ? size.x : size.y) * 0.5f;
    // Half the distance between the cap centres. A vertical (1, 3) has radius 0.5 and caps at y of
    // 1 and -1. A vertical (3, 1) would give -1, so it is held at 0 and the shape becomes a circle
    // of radius 1.5.
    const float half = std::max((vertical ? size.y : size.x) * 0.5f - shape.radius, 0.0f);
    const b2Vec2 axis = vertical ? b2Vec2(0.0f, half) : b2Vec2(half, 0.0f);
    shape.points[0] = axis;
    shape.points[1] = -axis;
    // With no length between them both points coincide, so one is enough.
    shape.count = half > 0.0f ? 2 : 1;
    shape.pose = PoseAt(centre, angle);
    return shape;
}

CastShape2D CastShape2D::Area(const Vec2& cornerA, const Vec2& cornerB) {
    CheckCentre(cornerA);
    CheckCentre(cornerB);
    // The absolute value lets the corners come in any order: (3, 1) and (1, 5) give centre (2, 3)
    // and size (2, 4).
    return Box((cornerA + cornerB) * 0.5f, glm::abs(cornerB - cornerA), 0.0f);
}

b2DistanceProxy CastShape2D::Proxy() const {
    b2DistanceProxy proxy;
    // Only chain and edge proxies use the buffer; it is zeroed all the same.
    proxy.m_buffer[0] = b2Vec2(0.0f, 0.0f);
    proxy.m_buffer[1] = b2Vec2(0.0f, 0.0f);
    proxy.m_vertices = points.data();
    proxy.m_count = count;
    proxy.m_radius = radius;
    return proxy;
}

b2AABB CastShape2D::Bounds(const b2Vec2& translation) const {
    b2AABB box;
    // Starts inside out, so the first point sets both bounds. Each point then counts at its start
    // and at its end: a circle of radius 1 at the origin moved by (5, 0) spans (-1, -1) to (6, 1).
    box.lowerBound = b2Vec2(b2_maxFloat, b2_maxFloat);
    box.upperBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
    const b2Vec2 reach(radius, radius);
    for (int i = 0; i < count; ++i) {
        const b2Vec2 at = b2Mul(pose, points[i]);
        box.lowerBound = b2Min(box.lowerBound, b2Min(at, at + translation) - reach);
        box.upperBound = b2Max(box.upperBound, b2Max(at, at + translation) + reach);
    }
    return box;
}

}  // namespace tf
