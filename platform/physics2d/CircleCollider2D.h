#pragma once

#include "platform/physics/RoundShape.h"
#include "platform/physics2d/Collider2D.h"

namespace tf {

// A circle centred on the offset. Scaled by the larger of the object's x and y scales.
class CircleCollider2D final : public RoundShape<CircleCollider2D, Collider2D> {
public:
    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;
};

}  // namespace tf
