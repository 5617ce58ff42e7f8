#pragma once

#include <box2d/box2d.h>

#include "platform/core/Math.h"
#include "platform/physics/PoseLog.h"
#include "platform/physics/SyncedPose.h"

namespace tf {

class RigidBody2D;

// The Box2D side of a 2D rigid body.
struct BodyState2D {
    RigidBody2D* component = nullptr;
    b2Body* body = nullptr;
    // The transform pose last written to or read from Box2D.
    SyncedPose synced;
    // The Box2D pose last written to the transform, to skip bodies that did not move.
    b2Vec2 pulledPosition{0.0f, 0.0f};
    float pulledAngle = 0.0f;
    bool settingsDirty = true;
    PoseLog poseLogged;
    bool massDirty = true;
    // A kinematic body given a velocity to carry it to its moved transform in the last step.
    bool carried = false;
};

}  // namespace tf
