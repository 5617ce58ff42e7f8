/*
 * Samples a rigid body's velocity whenever Keep is called, for reading after a collision.
 */
#include "objects/ImpactBody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

void ImpactBody::Find(const SceneObject& object, bool bodyAbove) {
    body_ = Ref<RigidBody2D>(bodyAbove ? object.FindComponentInAncestors<RigidBody2D>()
                                       : object.FindComponent<RigidBody2D>());
}

void ImpactBody::Keep() {
    // Without a body the last sample stays as it is.
    if (body_.Present()) {
        lastVelocity_ = body_->Velocity();
    }
}

}  // namespace tf
