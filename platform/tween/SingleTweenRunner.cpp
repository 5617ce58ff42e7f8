/*
 * Turns a position on the loop clock into a written value for one tween. The base class's Goto and
 * Finish call Seek, which reads the start value on the first position past the start delay, eases
 * the leg time into a progress and hands that to Apply. ReadStart and Apply switch on the same
 * tween kind, so a new kind needs a case in both. Getter and setter calls go through CallGame,
 * which marks the runner failed when one throws.
 */
#include "platform/tween/SingleTweenRunner.h"

#include <cmath>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/Transform.h"

namespace tf {

SingleTweenRunner::SingleTweenRunner(Tween tween)
    : TweenRunner(tween.Settings(), tween.Duration()), tween_(std::move(tween)) {}

bool SingleTweenRunner::TargetsPresent() const {
    // Float tweens and idle intervals have no object of their own, so for them only the link
    // counts.
    const bool movesObject =
        tween_.GetKind() == Tween::Kind::Position || tween_.GetKind() == Tween::Kind::LookAt;
    return TweenRunner::TargetsPresent() && (!movesObject || tween_.Target().Present());
}

void SingleTweenRunner::Seek(const LoopPosition& position) {
    if (!position.started) {
        // Played back past its start (a yoyo or restarted sequence): undo what it changed.
        if (started_) {
            // Progress 0 stands for the start value. started_ stays true, so a replay reuses the
            // start and end already read.
            Apply(0.0f);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        ReadStart();
    }
    const double period = Clock().Period();
    // A zero-length tween has no period to divide by and lands on its end at once. With a period
    // of 2 and a leg time of 0.5 the fraction is 0.25, or 0.75 on a backward leg.
    float fraction = period > 0.0 ? static_cast<float>(position.legTime / period) : 1.0f;
    if (position.backward) {
        // The same curve run in reverse time.
        fraction = 1.0f - fraction;
    }
    Apply(Ease(tween_.EasingKind(), fraction, tween_.Overshoot(), tween_.EasingPeriod()));
}

template <class F>
void SingleTweenRunner::CallGame(const char* hook, F&& call) {
    // After a failure no more game code runs, so a getter that throws also keeps the setter from
    // being called in the same Seek.
    if (!Failed() && !Guarded(nullptr, hook, std::forward<F>(call))) {
        MarkFailed();
    }
}

void SingleTweenRunner::ReadStart() {
    SceneObject* object = tween_.Target().Get();
    switch (tween_.GetKind()) {
        case Tween::Kind::Float:
            ReadStartFloat();
            break;
        case Tween::Kind::Position:
            if (object != nullptr) {
                fromPoint_ = object->GetTransform().Position();
                toPoint_ = tween_.Relative() ? fromPoint_ + tween_.EndPoint() : tween_.EndPoint();
            }
            break;
        case Tween::Kind::LookAt:
            if (object != nullptr) {
                ReadStartLookAt(object->GetTransform());
            }
            break;
        case Tween::Kind::IdleInterval:
            break;
    }
}

void SingleTweenRunner::ReadStartFloat() {
    CallGame("tween getter", [&] { fromValue_ = tween_.GetGetter()(); });
    // The relative end is fixed here once: a start of 2 and an end value of 5 give 7 on every leg.
    toValue_ = tween_.Relative() ? fromValue_ + tween_.EndValue() : tween_.EndValue();
}

void SingleTweenRunner::ReadStartLookAt(const Transform& transform) {
    const Vec3 position = transform.Position();
    const Vec3 point = tween_.Relative() ? position + tween_.EndPoint() : tween_.EndPoint();
    const Vec3 direction = point - position;
    fromRotation_ = transform.Rotation();
    // Looking at its own position has no direction: the object keeps its rotation.
    toRotation_ =
        glm::length(direction) > 1e-6f ? Transform::LookRotation(direction) : fromRotation_;
}

void SingleTweenRunner::Apply(float progress) {
    SceneObject* object = tween_.Target().Get();
    switch (tween_.GetKind()) {
        case Tween::Kind::Float: {
            // std::lerp extrapolates outside 0..1, so a progress of 1.1 between 0 and 10 writes
            // 11.
            const float value = std::lerp(fromValue_, toValue_, progress);
            CallGame("tween setter", [&] { tween_.GetSetter()(value); });
            break;
        }
        case Tween::Kind::Position:
            if (object != nullptr) {
                object->GetTransform().SetPosition(glm::mix(fromPoint_, toPoint_, progress));
            }
            break;
        case Tween::Kind::LookAt:
            if (object != nullptr) {
                object->GetTransform().SetRotation(
                    glm::slerp(fromRotation_, toRotation_, progress));
            }
            break;
        case Tween::Kind::IdleInterval:
            break;
    }
}

}  // namespace tf
