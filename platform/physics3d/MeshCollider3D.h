#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics3d/Collider3D.h"

namespace tf {

// Triangles in the object's own frame, moved by the offset. It never moves under forces: on a
// dynamic body it follows the body without adding to its shape. Queries see each mesh as one
// collider, whichever of its triangles they touch.
class MeshCollider3D final : public Collider3D {
public:
    static const FieldTable& Fields();

    // Points finite and within PhysicsLimits3D::MaxPosition, at most MaxMeshPoints of them.
    const std::vector<Vec3>& Points() const { return points_; }
    void SetPoints(const std::vector<Vec3>& points);
    // Index triples into the points; every index must name a point.
    const std::vector<std::int32_t>& Triangles() const { return triangles_; }
    void SetTriangles(const std::vector<std::int32_t>& triangles);
    // Both at once, for a mesh rebuilt whole (the ground's mirror); checked as the setters do.
    void SetMesh(std::span<const Vec3> points, std::span<const std::int32_t> triangles);

    void BuildShape(ShapeSink3D& sink, const Vec3& scale) const override;
    bool IsMesh() const override { return true; }

private:
    void CheckPoints(std::span<const Vec3> points) const;
    void CheckTriangles(std::span<const std::int32_t> triangles, std::size_t pointCount) const;

    std::vector<Vec3> points_;
    std::vector<std::int32_t> triangles_;
};

}  // namespace tf
