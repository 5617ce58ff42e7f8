#pragma once

#include "platform/physics2d/CapsuleDirection2D.h"
#include "platform/physics2d/Collider2D.h"

namespace tf {

// Two circles and the box between them, centred on the offset. A capsule no longer along its
// direction than across it is a single circle as wide as the capsule.
class CapsuleCollider2D final : public Collider2D {
public:
    static const FieldTable& Fields();

    // Width and height in the object's own frame; 0 to PhysicsLimits2D::MaxSize.
    Vec2 Size() const { return size_; }
    void SetSize(const Vec2& size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace tf
