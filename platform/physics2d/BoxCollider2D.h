#pragma once

#include "platform/physics/SizedShape.h"
#include "platform/physics2d/Collider2D.h"

namespace tf {

// A rectangle centred on the offset.
class BoxCollider2D final : public SizedShape<BoxCollider2D, Collider2D, Vec2> {
public:
    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;
};

}  // namespace tf
