/*
 * Compares the velocity sampled in FixedUpdate with the contact normal when a collision begins,
 * and plays the cue if the body came in fast enough.
 */
#include "objects/ImpactSound.h"

#include <algorithm>

#include "objects/SoundCue.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/Collision2D.h"

namespace tf {

const FieldTable& ImpactSound::Fields() {
    using I = ImpactSound;
    static const FieldTable table =
        FieldTable::Of<I>(Field("sound", &I::sound), Field("minSpeed", &I::minSpeed));
    return table;
}

void ImpactSound::Awake() {
    impact_.Find(Object(), true);
}

void ImpactSound::FixedUpdate() {
    impact_.Keep();
}

float ImpactSound::SpeedInto(Vec2 normal) const {
    // Velocity (0, -3) against normal (0, 1) gives 3; sliding along or moving away gives 0.
    return std::max(0.0f, -glm::dot(impact_.LastVelocity(), normal));
}

void ImpactSound::OnCollisionEnter2D(const Collision2D& collision) {
    // The count check must precede the read of contacts[0].
    if (!sound.Present() || collision.contactCount <= 0) {
        return;
    }
    if (SpeedInto(collision.contacts[0].normal) >= minSpeed) {
        sound->Play();
    }
}

}  // namespace tf
