#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class RigidBody2D;
class SceneObject;

// A body's velocity as of the last physics step: what the body hit something with, before the
// contact changed it. Landing squashes and impact sounds each keep one as a member rather than
// a base class: droplets carry impact sounds by the thousand, and every base class more makes
// each failing component lookup on them walk further.
class ImpactBody {
public:
    // From the owner's Awake. `bodyAbove`: the body may be on an ancestor of the object, not
    // only on the object itself.
    void Find(const SceneObject& object, bool bodyAbove);
    // From the owner's FixedUpdate.
    void Keep();

    // Zero until the first physics step with a body.
    Vec2 LastVelocity() const { return lastVelocity_; }

private:
    Ref<RigidBody2D> body_;
    Vec2 lastVelocity_{0.0f};
};

}  // namespace tf
