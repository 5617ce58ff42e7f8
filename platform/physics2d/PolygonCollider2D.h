#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace tf {

// Closed outlines (paths) of points in the object's own frame (plus the offset), read by the
// even-odd rule. On a static or kinematic body each path becomes a loop of edges; on a dynamic
// body each path is cut into convex pieces. Points closer than 5 mm merge; a path left with fewer
// than three points makes no shape.
class PolygonCollider2D final : public Collider2D {
public:
    static const FieldTable& Fields();

    int PathCount() const { return static_cast<int>(paths_.size()); }
    // New paths are empty; dropped paths go.
    void SetPathCount(int count);
    // An index outside 0..PathCount()-1 is an out-of-range error.
    const std::vector<Vec2>& Path(int index) const;
    // Points must be finite and within PhysicsLimits2D::MaxPosition.
    void SetPath(int index, std::span<const Vec2> points);
    // Every path at once, as content writes them.
    std::vector<std::vector<Vec2>> Paths() const { return paths_; }
    void SetPaths(const std::vector<std::vector<Vec2>>& paths);
    // One path holding the points.
    void SetPoints(std::span<const Vec2> points);

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    void CheckIndex(int index) const;
    void BuildPath(ShapeSink2D& sink, int index, std::span<const Vec2> placed) const;

    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace tf
