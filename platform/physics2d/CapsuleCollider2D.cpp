/*
 * Builds a capsule from simpler shapes: a circle at either end and a box between them, or one
 * circle when there is no straight part. Size and offset are scaled first, then split into a
 * radius and a half length along the chosen direction, and the resulting points go through the
 * placement's Turn to the sink. Changing the direction reports a shape change, as changing the
 * size does.
 */
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/physics2d/ColliderPlacement2D.h"
#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

// Extends Collider2D's table directly, not the one in SizedShape, so "size" has to be listed again
// beside "direction".
const FieldTable& CapsuleCollider2D::Fields() {
    static const FieldTable table = FieldTable::Extend<CapsuleCollider2D, Collider2D>(
        Field::Property<CapsuleCollider2D>("size", &CapsuleCollider2D::Size,
                                           &CapsuleCollider2D::SetSize),
        Field::Property<CapsuleCollider2D>("direction", &CapsuleCollider2D::Direction,
                                           &CapsuleCollider2D::SetDirection));
    return table;
}

CapsuleCollider2D::CapsuleCollider2D() : SizedShape(Vec2(0.5f, 1.0f)) {}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const {
    // Scale first, so a squashed capsule keeps round ends.
    const Vec2 size = Size() * glm::abs(placement.scale);
    // The offset keeps the scale's sign while the size drops it, so a negative scale mirrors the
    // centre without making a length negative.
    const Vec2 centre = Offset() * placement.scale;
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const Vec2 axis = vertical ? Vec2(0.0f, 1.0f) : Vec2(1.0f, 0.0f);
    const Vec2 across = vertical ? Vec2(1.0f, 0.0f) : Vec2(0.0f, 1.0f);
    const float radius = (vertical ? size.x : size.y) * 0.5f;
    // Distance from the centre to either circle's centre. The default 0.5 by 1 vertical capsule at
    // scale 1 has radius 0.25 and half 0.25, so its ends reach 0.5 from the centre.
    const float half = (vertical ? size.y : size.x) * 0.5f - radius;
    bool built = true;
    // A vertical 2 by 1 capsule gives radius 1 and half -0.5, hence one circle of radius 1.
    if (half <= 0.0f) {
        built = sink.AddCircle(placement.Turn(centre), radius);
    } else {
        built = sink.AddCircle(placement.Turn(centre + axis * half), radius) &&
                sink.AddCircle(placement.Turn(centre - axis * half), radius);
        const std::array<Vec2, 4> box{
            placement.Turn(centre - axis * half - across * radius),
            placement.Turn(centre - axis * half + across * radius),
            placement.Turn(centre + axis * half + across * radius),
            placement.Turn(centre + axis * half - across * radius),
        };
        sink.AddConvex(box);
    }
    if (!built) {
        Log::Warning(
            FieldCheck::Error(*this, "size", "with the object's scale leaves no area; no shape"));
    }
}

}  // namespace tf
