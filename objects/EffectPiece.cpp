/*
 * Flies a reusable piece: Launch resets its motion state, pose and scale and activates the object,
 * then Update moves it each frame until its age reaches the lifetime and deactivates it.
 */
#include "objects/EffectPiece.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& EffectPiece::Fields() {
    static const FieldTable table = FieldTable::Of<EffectPiece>(
        Field("gravity", &EffectPiece::gravity), Field("drag", &EffectPiece::drag),
        Field("spin", &EffectPiece::spin), Field("shrink", &EffectPiece::shrink));
    return table;
}

void EffectPiece::Awake() {
    // Kept before any flight can shrink the object; Launch restores it.
    restScale_ = GetTransform().LocalScale();
}

void EffectPiece::Launch(Vec3 position, Vec2 velocity, float lifetime) {
    velocity_ = velocity;
    lifetime_ = lifetime;
    age_ = 0.0f;
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    // Turned along its flight, so that spinning pieces do not all spin alike.
    heading_ = std::atan2(velocity.y, velocity.x) * RadToDeg;
    transform.SetLocalEulerAngles(Vec3(0.0f, 0.0f, heading_));
    transform.SetLocalScale(restScale_);
    Object().SetActive(true);
}

bool EffectPiece::Flying() const {
    return Object().ActiveSelf() && age_ < lifetime_;
}

void EffectPiece::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    age_ += dt;
    if (age_ >= lifetime_) {
        Object().SetActive(false);
        return;
    }
    velocity_ += gravity * dt;
    // Drag 2 over a 0.1 s frame keeps 80% of the velocity; the floor at 0 stops a long frame from
    // reversing the flight.
    velocity_ *= std::max(0.0f, 1.0f - drag * dt);
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + Vec3(velocity_ * dt, 0.0f));
    if (spin != 0.0f) {
        transform.SetLocalEulerAngles(Vec3(0.0f, 0.0f, heading_ + spin * age_));
    }
    if (shrink) {
        // The return above guarantees age_ < lifetime_ here, so the divisor is above 0 and the
        // scale never turns negative.
        transform.SetLocalScale(restScale_ * (1.0f - age_ / lifetime_));
    }
}

}  // namespace tf
