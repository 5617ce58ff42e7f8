#pragma once

#include "objects/ImpactBody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace tf {

class FieldTable;
class SceneObject;
class TweenSequence;

// Squashes a rolling body's drawing when it lands and stretches it back, always along the
// world's up, however the body has turned. The drawing hangs from `pivot` (a child of the body)
// through `spin` (a child of the pivot): the pivot cancels the body's turn and takes the squash,
// the spin turns the drawing back with the body, so its face and marks still show the roll.
// Cheer() and Wilt() are for the end sequences: a few happy bounces, or slumping flat.
class Squash final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<SceneObject> pivot;
    Ref<SceneObject> spin;
    // How far a landing squashes: 0.25 makes the drawing a quarter wider and flatter.
    float amount = 0.25f;
    // Seconds a landing's squash and stretch take.
    float duration = 0.22f;
    // World units per second into the ground below which a landing does not squash.
    float minSpeed = 2.0f;

    void Cheer();
    void Wilt();

    // 0 at rest, 1 squashed by `amount`, below 0 stretched.
    float Amount() const { return squash_; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;

private:
    void Play(const TweenSequence& sequence);
    void Set(float squash) { squash_ = squash; }

    ImpactBody impact_;
    float squash_ = 0.0f;
    bool wilted_ = false;
    TweenHandle tween_;
};

}  // namespace tf
