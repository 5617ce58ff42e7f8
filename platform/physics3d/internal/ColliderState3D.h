#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics3d/internal/MeshTiles3D.h"
#include "platform/physics3d/internal/ObjectKind3D.h"

namespace tf {

class Collider3D;
struct BodyState3D;

// The Bullet side of a 3D collider: a child of its body's compound (`child`), or a collision
// object of its own (`object`) for triggers, meshes and colliders that no body holds.
struct ColliderState3D : ColliderRecord<Collider3D, BodyState3D> {
    bool child = false;
    std::unique_ptr<btCollisionShape> shape;
    // The shape's centre in the collider's scaled frame.
    Vec3 centre{0.0f};
    // A mesh's tiles, kept from one build to the next; `shape` is then a compound of them.
    MeshTiles3D mesh;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // The collider's pose in its body's frame, and its scale, as last built.
    Mat4 placement{1.0f};
    Vec3 scale{1.0f};
};

// The collider a Bullet object stands for; `child` picks a body's compound child.
inline ColliderState3D* ColliderOf(const btCollisionObject* object, int child) {
    const auto kind = static_cast<ObjectKind3D>(object->getUserIndex());
    if (kind == ObjectKind3D::Collider) {
        return static_cast<ColliderState3D*>(object->getUserPointer());
    }
    if (kind != ObjectKind3D::Body) {
        return nullptr;
    }
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (child < 0 || child >= compound->getNumChildShapes()) {
        return nullptr;
    }
    return static_cast<ColliderState3D*>(compound->getChildShape(child)->getUserPointer());
}

}  // namespace tf
