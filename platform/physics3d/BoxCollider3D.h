#pragma once

#include "platform/physics/SizedShape.h"
#include "platform/physics3d/Collider3D.h"

namespace tf {

// A box centred on the offset, along the object's own axes.
class BoxCollider3D final : public SizedShape<BoxCollider3D, Collider3D, Vec3> {
public:
    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;
};

}  // namespace tf
