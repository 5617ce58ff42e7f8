#pragma once

#include "platform/physics3d/Collider3D.h"

namespace tf {

// A box centred on the offset, along the object's own axes.
class BoxCollider3D final : public Collider3D {
public:
    static const FieldTable& Fields();

    // Full width, height and depth in the object's own frame; 0 to PhysicsLimits3D::MaxSize.
    Vec3 Size() const { return size_; }
    void SetSize(const Vec3& size);

    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;

private:
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace tf
