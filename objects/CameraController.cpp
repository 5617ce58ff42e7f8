/*
 * Keeps a camera at an offset from a followed transform, with eased offset changes, a timed shake
 * and a bounding box. ChangeTarget and ChangeOffset only record a transition; LateUpdate advances
 * it, then reads the target, adds the shake and places the camera. The last known target position
 * is kept, so the camera holds its place when the target is gone.
 */
#include "objects/CameraController.h"

#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const std::shared_ptr<const ResponseCurve>& CameraController::DefaultTransitionCurve() {
    static const std::shared_ptr<const ResponseCurve> curve =
        std::make_shared<const ResponseCurve>(ResponseCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    return curve;
}

const FieldTable& CameraController::Fields() {
    static const FieldTable table = FieldTable::Of<CameraController>(
        Field("target", &CameraController::target), Field("offset", &CameraController::offset),
        Field("autoOffset", &CameraController::autoOffset),
        Field("bounds", &CameraController::bounds));
    return table;
}

void CameraController::Awake() {
    const Vec3 cameraPosition = GetTransform().Position();
    if (TargetPresent()) {
        targetPosition_ = target->Position();
        if (autoOffset) {
            offset = cameraPosition - targetPosition_;
        }
    } else {
        // Works backwards from the camera, so that target position plus offset gives its present
        // place and it does not jump on the first LateUpdate.
        targetPosition_ = cameraPosition - offset;
    }
    // Gives ChangeTarget an offset to settle on even if ChangeOffset was never called.
    animateToOffset_ = offset;
}

void CameraController::ChangeTarget(Ref<Transform> newTarget, float transitionDuration,
                                    std::shared_ptr<const ResponseCurve> transitionCurve) {
    target = std::move(newTarget);
    if (!TargetPresent()) {
        return;
    }
    targetPosition_ = target->Position();
    // Restates the camera's present place relative to the new target, so the switch causes no
    // jump. With the camera at x 10 and the target at x 4, offset starts at 6 and eases to the
    // offset wanted before.
    offset = GetTransform().Position() - targetPosition_;
    ChangeOffset(animateToOffset_, transitionDuration, std::move(transitionCurve));
}

void CameraController::ChangeOffset(Vec3 newOffset, float transitionDuration,
                                    std::shared_ptr<const ResponseCurve> transitionCurve) {
    animateToOffset_ = newOffset;
    // Starts from the current offset, so interrupting a running transition continues smoothly from
    // where it had got to.
    animateFromOffset_ = offset;
    animateOffsetCurve_ =
        transitionCurve != nullptr ? std::move(transitionCurve) : DefaultTransitionCurve();
    animateOffsetDuration_ = transitionDuration;
    animateOffsetProgress_ = 0.0f;
}

void CameraController::Shake(float shakeDuration, float shakeAmount) {
    shakeDuration_ = shakeDuration;
    shakeAmount_ = shakeAmount;
}

void CameraController::LateUpdate() {
    const float dt = GetEngine().GetTime().DeltaTime();
    StepTransition(dt);
    if (TargetPresent()) {
        targetPosition_ = target->Position();
    }
    const Vec3 position = targetPosition_ + offset + StepShake(dt);
    // Clamping comes last, so neither the offset nor a jolt can carry the camera outside the
    // bounds.
    GetTransform().SetPosition(bounds.Clamp(position));
}

// A zero duration makes the step infinite, which lands on the end offset at once.
void CameraController::StepTransition(float dt) {
    if (!(animateOffsetProgress_ < 1.0f)) {
        return;
    }
    animateOffsetProgress_ += dt / animateOffsetDuration_;
    // If dt is zero as well as the duration, progress becomes NaN; the test fails and the end
    // offset is still taken.
    if (animateOffsetProgress_ < 1.0f) {
        const float w = animateOffsetCurve_ != nullptr
                            ? animateOffsetCurve_->Evaluate(animateOffsetProgress_)
                            : animateOffsetProgress_;
        offset = animateToOffset_ * w + animateFromOffset_ * (1.0f - w);
    } else {
        offset = animateToOffset_;
    }
}

// The jolt of this frame: fresh every frame, no smoothing, full radius until the time runs out.
Vec3 CameraController::StepShake(float dt) {
    if (!(shakeDuration_ > 0.0f)) {
        shakeDuration_ = 0.0f;
        return Vec3(0.0f);
    }
    const Vec3 jolt = Random::Shared().InsideUnitSphere() * shakeAmount_;
    // Subtracted after the jolt, so any time left buys a whole frame: 0.05 seconds at dt 0.02
    // shakes for three frames.
    shakeDuration_ -= dt;
    return jolt;
}

}  // namespace tf
