#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// Small geometry on point lists, shared by the fixture builder and the queries.
class Outline2D {
public:
    // Copies `points` into `out`, dropping each point closer than `minDistance` to the last one
    // kept; when `closed`, also drops end points too close to the first. False when a point is not
    // finite.
    static bool CopyMerged(std::span<const Vec2> points, float minDistance, bool closed,
                           std::vector<Vec2>& out);
    // Positive when anticlockwise.
    static float SignedArea(std::span<const Vec2> points);
    static bool Contains(std::span<const Vec2> outline, const Vec2& point);
    // Even-odd: inside an odd number of the outlines.
    static bool ContainsEvenOdd(std::span<const std::vector<Vec2>> outlines, const Vec2& point);
    static float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
};

}  // namespace tf
