#pragma once

#include "objects/ImpactBody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class SoundCue;

// Plays a sound when its body lands on something hard enough: a droplet splashing on the
// ground, a character thudding down. The speed is the body's speed into the contact just before
// the step that made it.
class ImpactSound final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<SoundCue> sound;
    // World units per second into the contact below which nothing is heard.
    float minSpeed = 1.5f;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // How fast the body was moving into a contact with this normal (pointing from the other
    // party towards this one).
    float SpeedInto(Vec2 normal) const;

private:
    ImpactBody impact_;
};

}  // namespace tf
