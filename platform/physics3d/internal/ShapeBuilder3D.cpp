#include "platform/physics3d/internal/ShapeBuilder3D.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics3d/internal/BulletConvert.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {
namespace {

// Below this a shape has no body to speak of; Bullet's margins would swallow it.
constexpr float MinExtent = 1.0e-4f;

bool Usable(float value) {
    return std::isfinite(value) && value >= MinExtent;
}

}  // namespace

bool ShapeBuilder3D::AddBox(const Vec3& centre, const Vec3& halfExtents) {
    if (!Usable(halfExtents.x) || !Usable(halfExtents.y) || !Usable(halfExtents.z)) {
        return false;
    }
    // Bullet takes its margin from inside the half extents, small enough for thin boxes.
    state_.shape = std::make_unique<btBoxShape>(ToBt(halfExtents));
    state_.centre = centre;
    return true;
}

bool ShapeBuilder3D::AddSphere(const Vec3& centre, float radius) {
    if (!Usable(radius)) {
        return false;
    }
    state_.shape = std::make_unique<btSphereShape>(radius);
    state_.centre = centre;
    return true;
}

bool ShapeBuilder3D::AddCapsule(const Vec3& centre, float radius, float height, int axis) {
    if (!Usable(radius) || !(height >= 0.0f)) {
        return false;
    }
    if (height < MinExtent) {
        return AddSphere(centre, radius);
    }
    switch (axis) {
        case 0:
            state_.shape = std::make_unique<btCapsuleShapeX>(radius, height);
            break;
        case 2:
            state_.shape = std::make_unique<btCapsuleShapeZ>(radius, height);
            break;
        default:
            state_.shape = std::make_unique<btCapsuleShape>(radius, height);
            break;
    }
    state_.centre = centre;
    return true;
}

bool ShapeBuilder3D::AddMesh(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                             const Vec3& offset, const Vec3& scale) {
    // The old shape refers to the tiles about to change.
    state_.shape.reset();
    if (!state_.mesh.Build(points, triangles, offset, scale)) {
        return false;
    }
    state_.shape = state_.mesh.MakeShape();
    state_.centre = Vec3(0.0f);
    return true;
}

}  // namespace tf
