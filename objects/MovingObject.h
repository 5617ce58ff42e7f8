#pragma once

#include <string>

#include "objects/MovementType.h"
#include "platform/anim/Animator.h"
#include "platform/async/FireAndForget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

namespace tf {

class FieldTable;

// Moves a level object without physics. Linear: it shuttles for good between where it stands
// and that point plus `movement`, stopping `waitDuration` at each end, played by tween
// sequences built once on its first frame. Circular: it runs round a circle in the horizontal
// plane through where it stands, stepped by the component every frame. Either can face where it
// goes, fire an animator trigger when it sets off and feed its speed to an animator float.
// Positions are world positions, times seconds of scaled game time.
class MovingObject final : public Behaviour {
public:
    // The longest a linear mover's turn may take when its stops are shorter, seconds.
    static constexpr float MinRotationDuration = 0.5f;

    static const FieldTable& Fields();

    MovementType movementType = MovementType::Linear;
    // Linear: one leg, there or back; circular: one full turn. 0 or less switches the mover off.
    float movementDuration = 1.0f;
    bool faceMovementDirection = false;
    // Linear: the far end minus the start.
    Vec3 movement{1.0f, 0.0f, 0.0f};
    // Linear: the stop at each end; a negative one counts as 0.
    float waitDuration = 0.0f;
    // Linear: the easing of every move and turn.
    Easing ease = Easing::InOutQuad;
    // Circular: the centre minus the start.
    Vec3 circleCenterOffset{0.0f, 0.0f, -1.0f};
    // Circular: true runs from +x towards +z, false the other way.
    bool rotateToLeft = true;
    Ref<Animator> animator;
    // Fired when the movement begins; blank leaves the animator alone.
    std::string animationMovementTrigger;
    // The animator float that gets the speed in units per second times the multiplier.
    std::string animationMovementSpeedVariable;
    float animationMovementSpeedMultiplier = 0.0f;

    // Switches the component off: the tweens pause, the circle stops.
    void StopMovement() { SetEnabled(false); }

    // The linear movement and the separate turns of a facing mover with short stops; inactive
    // until built and once the mover is destroyed.
    const TweenHandle& MovementTween() const { return tween_; }
    const TweenHandle& RotationTween() const { return rotationTween_; }
    // Circular: the angle on the circle, radians in (-pi, pi].
    float CurrentAngle() const { return currentAngle_; }
    Vec3 InitialPosition() const { return initialPosition_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // Kills both sequences where they stand; the object stays put.
    void OnDestroy() override;

private:
    bool DurationRefused() const { return !(movementDuration > 0.0f); }
    float UsableWait() const;
    FireAndForget StartLinear();
    void StartCircular();
    // False when there is no animator or the trigger name is blank.
    bool FireMovementTrigger();
    TweenSequence BuildMovement(const Vec3& endPosition, float wait, bool splitRotation) const;
    TweenSequence BuildTurns(const Vec3& endPosition, float wait, float rotationDuration) const;
    void FaceTowards(const Vec3& point);
    void StepCircle();
    void UpdateSpeed();

    Vec3 initialPosition_{0.0f};
    TweenHandle tween_;
    TweenHandle rotationTween_;
    bool updateAnimationSpeed_ = false;
    Vec3 lastPosition_{0.0f};
    Vec3 circleCenter_{0.0f};
    float radius_ = 0.0f;
    float timeMultiplier_ = 0.0f;
    float currentAngle_ = 0.0f;
    // Game time is kept in double, so the step stays exact late in a long session.
    double lastUpdateTime_ = 0.0;
};

}  // namespace tf
