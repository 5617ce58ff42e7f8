#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace tf {

// An open line of two-sided segments through points of the object's own frame (plus the offset).
class EdgeCollider2D final : public Collider2D {
public:
    static const FieldTable& Fields();

    const std::vector<Vec2>& Points() const { return points_; }
    // Points must be finite and within PhysicsLimits2D::MaxPosition; fewer than two distinct points
    // make no shape.
    void SetPoints(std::span<const Vec2> points);
    void SetPointList(const std::vector<Vec2>& points) { SetPoints(points); }

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    std::vector<Vec2> points_{Vec2(-0.5f, 0.0f), Vec2(0.5f, 0.0f)};
};

}  // namespace tf
