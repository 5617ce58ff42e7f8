/*
 * Keeps a circle's radius and hands the sink one circle at the placed offset, logging a warning if
 * the sink refuses it.
 */
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/physics2d/ColliderPlacement2D.h"
#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

const FieldTable& CircleCollider2D::Fields() {
    static const FieldTable table =
        FieldTable::Extend<CircleCollider2D, Collider2D>(Field::Property<CircleCollider2D>(
            "radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius));
    return table;
}

// The check throws before the assignment, so a refused radius leaves the old one in place and
// reports no shape change.
void CircleCollider2D::SetRadius(float radius) {
    FieldCheck::Length(*this, "radius", radius, true);
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const {
    // The larger axis wins, so the shape stays round under uneven scale: radius 0.5 at scale (2,
    // -3) becomes 1.5.
    const float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    if (!sink.AddCircle(placement.Place(Offset()), radius_ * scale)) {
        Log::Warning(
            FieldCheck::Error(*this, "radius", "with the object's scale leaves no area; no shape"));
    }
}

}  // namespace tf
