#pragma once

#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

struct ColliderState3D;

// Builds a collider's Bullet shape into its state. Meshes become bounding-volume trees over the
// state's own point and triangle arrays.
class ShapeBuilder3D final : public ShapeSink3D {
public:
    explicit ShapeBuilder3D(ColliderState3D& state) : state_(state) {}

    bool AddBox(const Vec3& centre, const Vec3& halfExtents) override;
    bool AddSphere(const Vec3& centre, float radius) override;
    bool AddCapsule(const Vec3& centre, float radius, float height, int axis) override;
    bool AddMesh(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                 const Vec3& offset, const Vec3& scale) override;

private:
    ColliderState3D& state_;
};

}  // namespace tf
