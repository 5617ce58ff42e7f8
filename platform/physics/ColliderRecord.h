#pragma once

#include "platform/physics/PoseLog.h"
#include "platform/physics/SyncedPose.h"

namespace tf {

// What either world keeps of a collider besides its library's objects: the component, the body
// state holding it, what it was last built and posed with, and its once-only warnings.
template <class Collider, class BodyState>
struct ColliderRecord {
    Collider* component = nullptr;
    // The body holding the collider; none when it stands on its own.
    BodyState* owner = nullptr;
    // The transform pose last given to the collider's own library object.
    SyncedPose synced;
    int layer = 0;
    bool trigger = false;
    bool dirty = true;
    PoseLog poseLogged;
    // A clamped scale was logged; quiet until it is back in range.
    bool scaleClampLogged = false;
    // Marks the collider as already reported by the query running now.
    unsigned queryMark = 0;
};

}  // namespace tf
