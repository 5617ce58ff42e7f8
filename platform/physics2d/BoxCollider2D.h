#pragma once

#include "platform/physics2d/Collider2D.h"

namespace tf {

// A rectangle centred on the offset.
class BoxCollider2D final : public Collider2D {
public:
    static const FieldTable& Fields();

    // Width and height in the object's own frame; 0 to PhysicsLimits2D::MaxSize.
    Vec2 Size() const { return size_; }
    void SetSize(const Vec2& size);

    void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace tf
