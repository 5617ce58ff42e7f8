#include "objects/ImpactBody.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

void ImpactBody::Awake() {
    body_ = Ref<RigidBody2D>(bodyAbove_ ? Object().FindComponentInAncestors<RigidBody2D>()
                                        : Object().FindComponent<RigidBody2D>());
}

void ImpactBody::FixedUpdate() {
    if (body_.Present()) {
        lastVelocity_ = body_->Velocity();
    }
}

}  // namespace tf
