/*
 * Turns the box's size and offset into four placed corners and hands them to the sink as one
 * convex shape.
 */
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/physics2d/ColliderPlacement2D.h"
#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

void BoxCollider2D::BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const {
    const Vec2 half = Size() * 0.5f;
    const Vec2 centre = Offset();
    const std::array<Vec2, 4> corners{
        placement.Place(centre + Vec2(-half.x, -half.y)),
        placement.Place(centre + Vec2(half.x, -half.y)),
        placement.Place(centre + Vec2(half.x, half.y)),
        placement.Place(centre + Vec2(-half.x, half.y)),
    };
    // The setter accepts a size of 0 on an axis, so a flat box can get this far; a refusal by the
    // sink is logged, not thrown.
    if (!sink.AddConvex(corners)) {
        Log::Warning(
            FieldCheck::Error(*this, "size", "with the object's scale leaves no area; no shape"));
    }
}

}  // namespace tf
