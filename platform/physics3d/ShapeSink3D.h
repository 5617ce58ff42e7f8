#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"

namespace tf {

// Takes the shape a 3D collider is made of, in the collider object's own frame with its scale
// already applied. A collider hands over exactly one shape; degenerate ones are dropped and
// reported as false.
class ShapeSink3D {
public:
    virtual ~ShapeSink3D() = default;

    // `halfExtents` along the frame's axes.
    virtual bool AddBox(const Vec3& centre, const Vec3& halfExtents) = 0;
    virtual bool AddSphere(const Vec3& centre, float radius) = 0;
    // `axis` 0, 1 or 2; `height` between the centres of the two end spheres.
    virtual bool AddCapsule(const Vec3& centre, float radius, float height, int axis) = 0;
    // Triangles as index triples into `points`; each point p stands at (p + offset) * scale.
    virtual bool AddMesh(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                         const Vec3& offset, const Vec3& scale) = 0;
};

}  // namespace tf
