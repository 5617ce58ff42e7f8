/*
 * Keeps the points of an open line and, when asked for shapes, maps them into the body's frame and
 * hands them to the sink as a single line. New points are all checked before the old ones are
 * replaced, and replacing them marks the shape for rebuilding.
 */
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/physics2d/ColliderPlacement2D.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

const FieldTable& EdgeCollider2D::Fields() {
    static const FieldTable table =
        FieldTable::Extend<EdgeCollider2D, Collider2D>(Field::Property<EdgeCollider2D>(
            "points", &EdgeCollider2D::Points, &EdgeCollider2D::SetPointList));
    return table;
}

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
    for (const Vec2& point : points) {
        FieldCheck::Point(*this, "points", point, PhysicsLimits2D::MaxPosition);
    }
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const {
    std::vector<Vec2> placed;
    placed.reserve(points_.size());
    for (const Vec2& point : points_) {
        // The offset is added before scaling, so it scales and turns with the object: point (0.5,
        // 0) with offset (1, 0) and scale 2, unturned and unmoved, lands at (3, 0).
        placed.push_back(placement.Place(point + Offset()));
    }
    if (!sink.AddLine(placed)) {
        Log::Warning(
            FieldCheck::Error(*this, "points", "hold fewer than two distinct points; no shape"));
    }
}

}  // namespace tf
