/*
 * Keeps one number, squash_, that tweens change and LateUpdate turns into the scale of the
 * drawing. Landings, Cheer and Wilt each build a sequence and pass it to Play, which replaces the
 * one before, so a single tween drives the number at a time. A wilted body ignores landings until
 * Cheer is called.
 */
#include "objects/Squash.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenSystem.h"

namespace tf {

const FieldTable& Squash::Fields() {
    using S = Squash;
    static const FieldTable table = FieldTable::Of<S>(
        Field("pivot", &S::pivot), Field("spin", &S::spin), Field("amount", &S::amount),
        Field("duration", &S::duration), Field("minSpeed", &S::minSpeed),
        Method("Cheer", &S::Cheer), Method("Wilt", &S::Wilt));
    return table;
}

void Squash::Awake() {
    impact_.Find(Object(), false);
}

void Squash::FixedUpdate() {
    impact_.Keep();
}

void Squash::OnCollisionEnter2D(const Collision2D& collision) {
    // The contact count is checked before contacts[0] is read below.
    if (wilted_ || collision.contactCount <= 0 || !(duration > 0.0f)) {
        return;
    }
    // For a unit normal, 0.5 allows surfaces up to 60 degrees from level. Only speed along the
    // normal counts: falling at (1, -3) onto flat ground gives 3.
    const Vec2 normal = collision.contacts[0].normal;
    // Landing: pushed up by what it hit, moving into it fast enough.
    if (normal.y < 0.5f || -glm::dot(impact_.LastVelocity(), normal) < minSpeed) {
        return;
    }
    auto step = [this](float to, float seconds) {
        return Tween::Float([this] { return squash_; }, [this](float s) { Set(s); }, to, seconds);
    };
    // The three shares add up to the whole duration: at 0.22 s they last 0.066, 0.077 and 0.077 s.
    Play(TweenSequence()
             .Append(step(1.0f, duration * 0.3f))
             .Append(step(-0.5f, duration * 0.35f))
             .Append(step(0.0f, duration * 0.35f)));
}

void Squash::Cheer() {
    wilted_ = false;
    auto step = [this](float to, float seconds) {
        return Tween::Float([this] { return squash_; }, [this](float s) { Set(s); }, to, seconds)
            .SetEasing(Easing::InOutSine);
    };
    Play(TweenSequence()
             .Append(step(0.8f, 0.12f))
             .Append(step(-0.9f, 0.16f))
             .Append(step(0.0f, 0.14f))
             .SetLoops(3));
}

// Ends at 1.6 rather than 0, so the body stays slumped: an amount of 0.25 leaves it 1.4 wide and
// 0.6 tall.
void Squash::Wilt() {
    wilted_ = true;
    Play(TweenSequence().Append(
        Tween::Float([this] { return squash_; }, [this](float s) { Set(s); }, 1.6f, 0.5f)
            .SetEasing(Easing::OutBounce)));
}

void Squash::Play(const TweenSequence& sequence) {
    TweenSystem& tweens = GetEngine().System<TweenSystem>();
    tweens.Kill(tween_);
    // The link is put on a copy, since the caller's sequence is const.
    TweenSequence linked = sequence;
    tween_ = tweens.Play(linked.LinkTo(Object()));
}

void Squash::OnDisable() {
    GetEngine().System<TweenSystem>().Kill(tween_);
}

void Squash::LateUpdate() {
    if (!pivot.Present() || !spin.Present()) {
        return;
    }
    const Quat turn = GetTransform().Rotation();
    // The floor of 0.05 keeps a large squash or amount from flattening the drawing to nothing or
    // turning it inside out.
    const float wide = std::max(0.05f, 1.0f + squash_ * amount);
    const float tall = std::max(0.05f, 1.0f - squash_ * amount);
    // The inverse turn leaves the pivot upright in the world, so its scale acts along world axes;
    // the spin then applies the full turn inside that scale.
    pivot->GetTransform().SetLocalRotation(glm::inverse(turn));
    pivot->GetTransform().SetLocalScale(Vec3(wide, tall, 1.0f));
    spin->GetTransform().SetLocalRotation(turn);
}

}  // namespace tf
