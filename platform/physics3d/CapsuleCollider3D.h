#pragma once

#include "platform/physics/RoundShape.h"
#include "platform/physics3d/CapsuleDirection3D.h"
#include "platform/physics3d/Collider3D.h"

namespace tf {

// A cylinder with round ends, centred on the offset. A capsule no taller than it is wide is a
// ball as wide as the capsule.
class CapsuleCollider3D final : public RoundShape<CapsuleCollider3D, Collider3D> {
public:
    // Its radius, height and direction.
    static const FieldTable& Fields();

    // End to end, round ends included; 0 to PhysicsLimits3D::MaxSize.
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection3D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection3D direction);

    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;

private:
    float height_ = 2.0f;
    CapsuleDirection3D direction_ = CapsuleDirection3D::Y;
};

}  // namespace tf
