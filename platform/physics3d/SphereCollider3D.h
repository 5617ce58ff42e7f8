#pragma once

#include "platform/physics/RoundShape.h"
#include "platform/physics3d/Collider3D.h"

namespace tf {

// A ball centred on the offset. Scaled by the largest of the object's scales.
class SphereCollider3D final : public RoundShape<SphereCollider3D, Collider3D> {
public:
    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;
};

}  // namespace tf
