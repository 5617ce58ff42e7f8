#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class RigidBody2D;

// A behaviour that keeps its body's velocity as of the last physics step: what the body hit
// something with, before the contact changed it. Landing squashes and impact sounds read it.
class ImpactBody : public Behaviour {
public:
    void Awake() override;
    void FixedUpdate() override;

protected:
    // `bodyAbove`: the body may be on an ancestor of the object, not only on the object itself.
    explicit ImpactBody(bool bodyAbove) : bodyAbove_(bodyAbove) {}

    // Zero until the first physics step with a body.
    Vec2 LastVelocity() const { return lastVelocity_; }

private:
    bool bodyAbove_;
    Ref<RigidBody2D> body_;
    Vec2 lastVelocity_{0.0f};
};

}  // namespace tf
