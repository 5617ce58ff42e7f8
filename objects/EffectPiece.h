#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;

// One short-lived piece of an effect burst (a speck of dust, a scrap of confetti, a bubble): it
// flies from where it was launched with simple per-frame motion, no physics body, and hides
// itself when its lifetime is over. Pieces are pooled and launched again, so everything a flight
// changes is set afresh by Launch.
class EffectPiece final : public Behaviour {
public:
    static const FieldTable& Fields();

    // World units per second squared (bubbles rise, confetti falls).
    Vec2 gravity{0.0f, 0.0f};
    // The share of its speed the piece loses per second.
    float drag = 0.0f;
    // Degrees per second about the view axis.
    float spin = 0.0f;
    // Shrinks to nothing over its lifetime instead of vanishing at full size.
    bool shrink = false;

    // Shows the piece at `position` moving at `velocity` (world units per second) for
    // `lifetime` seconds of scaled game time.
    void Launch(Vec3 position, Vec2 velocity, float lifetime);
    // Still in flight.
    bool Flying() const;

    void Awake() override;
    void Update() override;

private:
    Vec3 restScale_{1.0f};
    Vec2 velocity_{0.0f};
    // Degrees about the view axis at launch.
    float heading_ = 0.0f;
    float lifetime_ = 0.0f;
    float age_ = 0.0f;
};

}  // namespace tf
