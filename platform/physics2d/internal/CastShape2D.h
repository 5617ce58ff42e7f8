#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>

#include "platform/core/Math.h"
#include "platform/physics2d/CapsuleDirection2D.h"

namespace tf {

// A convex shape that queries sweep or test against fixtures: up to four points with a rounding
// radius, at a pose. The factories refuse sizes that are not finite or below 0.
//
// Box2D's vectors and poses do nothing in their default constructors (not even under `{}`), so
// every one here is given its value.
struct CastShape2D {
    std::array<b2Vec2, 4> points{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f),
                                 b2Vec2(0.0f, 0.0f)};
    int count = 0;
    float radius = 0.0f;
    b2Transform pose{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};

    static CastShape2D Circle(const Vec2& centre, float radius);
    // `angle` in degrees.
    static CastShape2D Box(const Vec2& centre, const Vec2& size, float angle);
    static CastShape2D Capsule(const Vec2& centre, const Vec2& size, CapsuleDirection2D direction,
                               float angle);
    static CastShape2D Area(const Vec2& cornerA, const Vec2& cornerB);

    // Points into this shape; keep the shape alive while the proxy is used.
    b2DistanceProxy Proxy() const;
    // At its pose, moved on by `translation`.
    b2AABB Bounds(const b2Vec2& translation = b2Vec2(0.0f, 0.0f)) const;
    Vec2 Centre() const { return Vec2(pose.p.x, pose.p.y); }
};

}  // namespace tf
