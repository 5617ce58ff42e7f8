#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PoseLog.h"
#include "platform/physics/SyncedPose.h"
#include "platform/physics2d/ColliderPlacement2D.h"

namespace tf {

class Collider2D;
struct BodyState2D;

// The Box2D side of a collider. Box2D fixtures point back at it through their user data.
struct ColliderState2D {
    Collider2D* component = nullptr;
    // The body the fixtures are on: the owner's, or `ownBody`.
    b2Body* body = nullptr;
    // A static body of the collider's own, when no rigid body holds it.
    b2Body* ownBody = nullptr;
    BodyState2D* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    // Outlines made into chain loops, in the body's frame, for point tests (even-odd).
    std::vector<std::vector<Vec2>> outlines;
    int outlineCount = 0;
    ColliderPlacement2D placement;
    // The transform pose last given to `ownBody`.
    SyncedPose synced;
    int layer = 0;
    bool trigger = false;
    bool dirty = true;
    PoseLog poseLogged;
    // A clamped scale or shape extent was logged; quiet until it is back in range.
    bool scaleClampLogged = false;
    bool extentClampLogged = false;
    // Marks the collider as already reported by the query running now.
    unsigned queryMark = 0;
};

inline ColliderState2D* StateOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderState2D*>(fixture->GetUserData().pointer);
}

}  // namespace tf
