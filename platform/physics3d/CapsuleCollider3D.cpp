/*
 * Keeps a capsule's height and axis next to the radius from its base, and turns the three into a
 * scaled capsule for the sink. The setters here only mark the shape changed; the object's scale
 * enters when BuildShape runs.
 */
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics/FieldCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

const FieldTable& CapsuleCollider3D::Fields() {
    static const FieldTable table = FieldTable::Extend<CapsuleCollider3D, Collider3D>(
        Field::Property<CapsuleCollider3D>("radius", &CapsuleCollider3D::Radius,
                                           &CapsuleCollider3D::SetRadius),
        Field::Property<CapsuleCollider3D>("height", &CapsuleCollider3D::Height,
                                           &CapsuleCollider3D::SetHeight),
        Field::Property<CapsuleCollider3D>("direction", &CapsuleCollider3D::Direction,
                                           &CapsuleCollider3D::SetDirection));
    return table;
}

void CapsuleCollider3D::SetHeight(float height) {
    FieldCheck::Length(*this, "height", height);
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider3D::SetDirection(CapsuleDirection3D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider3D::BuildShape(ShapeSink3D& sink, const Vec3& scale) const {
    const int axis = static_cast<int>(direction_);
    const Vec3 size = glm::abs(scale);
    const float along = size[axis];
    // The ends must stay round, so the larger of the two cross scales counts. For Y, axis 1, the
    // two indices come out as 2 and 0, which are Z and X.
    const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = Radius() * across;
    // Bullet's height runs between the centres of the round ends.
    const float between = std::max(height_ * along - 2.0f * radius, 0.0f);
    // Radius 0.5 and height 2 at scale 1 leave 1 between the centres; a height below twice the
    // radius is held at 0.
    if (!sink.AddCapsule(Offset() * scale, radius, between, axis)) {
        Log::Warning(FieldCheck::Error(*this, "radius",
                                       "with the object's scale leaves no volume; no shape"));
    }
}

}  // namespace tf
