#pragma once

#include "platform/physics/SizedShape.h"
#include "platform/physics2d/CapsuleDirection2D.h"
#include "platform/physics2d/Collider2D.h"

namespace tf {

// Two circles and the box between them, centred on the offset. A capsule no longer along its
// direction than across it is a single circle as wide as the capsule.
class CapsuleCollider2D final : public SizedShape<CapsuleCollider2D, Collider2D, Vec2> {
public:
    CapsuleCollider2D();

    // Its size, width and height, and its direction.
    static const FieldTable& Fields();

    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace tf
