#pragma once

#include <memory>

#include "objects/AxisBox.h"
#include "platform/anim/ResponseCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace tf {

// Keeps the camera's object at an offset from a followed object, eases offset changes along a
// curve, shakes on request and stays inside a box. It moves the camera only; its rotation and
// projection are set elsewhere. Positions are world positions; times are scaled seconds.
class CameraController final : public Behaviour {
public:
    static constexpr float DefaultTransitionDuration = 0.5f;
    static constexpr float DefaultShakeAmount = 0.7f;
    // 0 to 1 over 0 to 1 with flat ends: 3p^2 - 2p^3. Shared, made on first use.
    static const std::shared_ptr<const ResponseCurve>& DefaultTransitionCurve();

    static const FieldTable& Fields();

    // The followed object; absent (or destroyed) freezes the camera on the last known position.
    Ref<Transform> target;
    // Camera position minus followed position.
    Vec3 offset{0.0f};
    // At creation, take the offset from where the camera and the target stand.
    bool autoOffset = false;
    // The camera position is clamped into this box.
    AxisBox bounds;

    // Follows another object without a jump, then eases to the last transition's end offset.
    // An absent target only clears the target.
    void ChangeTarget(Ref<Transform> newTarget,
                      float transitionDuration = DefaultTransitionDuration,
                      std::shared_ptr<const ResponseCurve> transitionCurve = nullptr);
    // Eases the offset from its current value to newOffset; the default curve when none given.
    // The offset first changes in the next follow step.
    void ChangeOffset(Vec3 newOffset, float transitionDuration = DefaultTransitionDuration,
                      std::shared_ptr<const ResponseCurve> transitionCurve = nullptr);
    // Replaces any running shake: a random jolt of up to shakeAmount, every frame for
    // shakeDuration seconds.
    void Shake(float shakeDuration, float shakeAmount = DefaultShakeAmount);

    // The last known position of the followed object.
    Vec3 TargetPosition() const { return targetPosition_; }
    // Remaining shake time; 0 when no shake runs.
    float ShakeDuration() const { return shakeDuration_; }
    float ShakeAmount() const { return shakeAmount_; }
    // Linear progress of the offset transition; 1 or more when none runs.
    float TransitionProgress() const { return animateOffsetProgress_; }

    void Awake() override;
    // The follow step: after every Update of the frame, so the target has moved already.
    void LateUpdate() override;

private:
    bool TargetPresent() const { return target.Present(); }
    void StepTransition(float dt);
    Vec3 StepShake(float dt);

    Vec3 targetPosition_{0.0f};
    float shakeDuration_ = 0.0f;
    float shakeAmount_ = 0.0f;
    Vec3 animateFromOffset_{0.0f};
    Vec3 animateToOffset_{0.0f};
    float animateOffsetDuration_ = 0.0f;
    float animateOffsetProgress_ = 1.0f;
    std::shared_ptr<const ResponseCurve> animateOffsetCurve_;
};

}  // namespace tf
