#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/PoseLog.h"
#include "platform/physics/SyncedPose.h"

namespace tf {

class RigidBody3D;

// The Bullet side of a 3D rigid body. Its shape is a compound of its solid colliders' shapes,
// each child's user pointer naming its collider; an empty shape stands in while it has none.
struct BodyState3D {
    RigidBody3D* component = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // The transform pose last written to or read from Bullet.
    SyncedPose synced;
    // The Bullet pose last written to the transform, to skip bodies that did not move.
    btTransform pulled = btTransform::getIdentity();
    int layer = 0;
    bool settingsDirty = true;
    // Children came or went: mass, inertia and bounds are due.
    bool shapeDirty = true;
    PoseLog poseLogged;
};

}  // namespace tf
