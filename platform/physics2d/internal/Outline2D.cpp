/*
 * Cleans point lists and works out area and containment for closed outlines, whose last point
 * joins back to the first without being repeated, and keeps no state between calls.
 */
#include "platform/physics2d/internal/Outline2D.h"

#include <cmath>

namespace tf {
namespace {

bool Near(const Vec2& a, const Vec2& b, float minDistance) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y <= minDistance * minDistance;
}

}  // namespace

bool Outline2D::CopyMerged(std::span<const Vec2> points, float minDistance, bool closed,
                           std::vector<Vec2>& out) {
    out.clear();
    for (const Vec2& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            out.clear();
            return false;
        }
        // Measured from the last point kept, not the last one read: along a line at 0, 0.6 and 1.2
        // with a distance of 1, 0.6 goes and 1.2 stays.
        if (out.empty() || !Near(point, out.back(), minDistance)) {
            out.push_back(point);
        }
    }
    // The first point is the one that stays; at least one point is left.
    while (closed && out.size() > 1 && Near(out.back(), out.front(), minDistance)) {
        out.pop_back();
    }
    return true;
}

float Outline2D::SignedArea(std::span<const Vec2> points) {
    if (points.size() < 3) {
        return 0.0f;
    }
    // Relative to the first point, which keeps far-away outlines precise.
    const Vec2 origin = points[0];
    float twice = 0.0f;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // Sums a fan of triangles around the first point. A unit square gives 1 + 1 = 2, halved to
        // 1.
        twice += Cross(points[i] - origin, points[i + 1] - origin);
    }
    return twice * 0.5f;
}

bool Outline2D::Contains(std::span<const Vec2> outline, const Vec2& point) {
    bool inside = false;
    const size_t count = outline.size();
    // For an empty outline j wraps round, but the loop then never runs.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[j];
        // Counts edges crossed on the way towards +x. An end exactly at the point's height counts
        // as below it, so a crossing at a shared corner is not counted twice, and the division
        // below never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y)) {
            const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < x) {
                inside = !inside;
            }
        }
    }
    return count >= 3 && inside;
}

bool Outline2D::ContainsEvenOdd(std::span<const std::vector<Vec2>> outlines, const Vec2& point) {
    bool inside = false;
    for (const auto& outline : outlines) {
        if (Contains(outline, point)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace tf
