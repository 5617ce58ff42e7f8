#pragma once

#include "platform/physics2d/Collider2D.h"

namespace tf {

// A circle centred on the offset. Scaled by the larger of the object's x and y scales.
// Not a RoundShape: droplets carry circles by the thousand, and every base class more makes
// each failing component lookup on them walk further.
class CircleCollider2D final : public Collider2D {
public:
    static const FieldTable& Fields();

    // World units before scale; above 0, at most PhysicsLimits2D::MaxSize.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace tf
