#pragma once

#include "platform/physics3d/Collider3D.h"

namespace tf {

// A ball centred on the offset. Scaled by the largest of the object's scales.
class SphereCollider3D final : public Collider3D {
public:
    static const FieldTable& Fields();

    // World units before scale; above 0, at most PhysicsLimits3D::MaxSize.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tf
