#include "objects/MovingObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "helpers/TaskUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/tween/EasingField.h"
#include "platform/tween/TweenSystem.h"

namespace tf {
namespace {

constexpr float FullTurn = 2.0f * Pi;

bool Blank(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// After a start-up wait: the rest of the start-up needs the mover still there.
void RequirePresent(const Ref<MovingObject>& self, const std::string& where) {
    if (!self.Present()) {
        throw std::runtime_error(where +
                                 " was destroyed during its start-up wait; the rest of its "
                                 "movement is not built");
    }
}

// Into (-pi, pi], where the start angle lies too.
float WrapAngle(float radians) {
    const float wrapped = std::remainder(radians, FullTurn);
    return wrapped <= -Pi ? wrapped + FullTurn : wrapped;
}

}  // namespace

const FieldTable& MovingObject::Fields() {
    static const FieldTable table = FieldTable::Of<MovingObject>(
        Field("movementType", &MovingObject::movementType),
        Field("movementDuration", &MovingObject::movementDuration),
        Field("faceMovementDirection", &MovingObject::faceMovementDirection),
        Field("movement", &MovingObject::movement),
        Field("waitDuration", &MovingObject::waitDuration), Field("ease", &MovingObject::ease),
        Field("circleCenterOffset", &MovingObject::circleCenterOffset),
        Field("rotateToLeft", &MovingObject::rotateToLeft),
        Field("animator", &MovingObject::animator),
        Field("animationMovementTrigger", &MovingObject::animationMovementTrigger),
        Field("animationMovementSpeedVariable", &MovingObject::animationMovementSpeedVariable),
        Field("animationMovementSpeedMultiplier", &MovingObject::animationMovementSpeedMultiplier));
    return table;
}

void MovingObject::OnEnable() {
    if (DurationRefused()) {
        SetEnabled(false);
        return;
    }
    for (const TweenHandle* sequence : {&tween_, &rotationTween_}) {
        if (!sequence->IsPlaying()) {
            sequence->Resume();
        }
    }
}

void MovingObject::OnDisable() {
    for (const TweenHandle* sequence : {&tween_, &rotationTween_}) {
        if (sequence->IsPlaying()) {
            sequence->Pause();
        }
    }
}

void MovingObject::OnDestroy() {
    tween_.Kill();
    rotationTween_.Kill();
    tween_ = TweenHandle();
    rotationTween_ = TweenHandle();
}

void MovingObject::Start() {
    if (DurationRefused()) {
        SetEnabled(false);
        return;
    }
    initialPosition_ = GetTransform().Position();
    lastPosition_ = initialPosition_;
    if (movementType == MovementType::Circular) {
        StartCircular();
    } else {
        StartLinear();
    }
}

// A negative stop would give the turns another period than the moves, or a negative duration
// that the tweens refuse.
float MovingObject::UsableWait() const {
    if (waitDuration >= 0.0f && std::isfinite(waitDuration)) {
        return waitDuration;
    }
    std::ostringstream text;
    text << Where() << ": field \"waitDuration\" is " << waitDuration
         << ", not a duration of 0 or more; the mover stops for 0 s";
    Log::Warning(text.str());
    return 0.0f;
}

// Half a stop first, then the movement, whose stops come at the ends of its legs: the first stop
// at the start is half as long as the others. The separate turns follow after a second wait
// that centres each turn on the middle of a stop.
FireAndForget MovingObject::StartLinear() {
    const Ref<MovingObject> self(this);
    const std::string where = Where();
    const float wait = UsableWait();
    const Vec3 endPosition = initialPosition_ + movement;
    if (faceMovementDirection) {
        FaceTowards(endPosition);
    }
    const float rotationDuration = std::min(movementDuration + wait, MinRotationDuration);
    const bool splitRotation = faceMovementDirection && wait < rotationDuration;
    if (wait > 0.0f) {
        co_await TaskUtils::WaitForSeconds(GetEngine(), wait * 0.5f);
        RequirePresent(self, where);
    }
    TweenSystem& tweens = GetEngine().System<TweenSystem>();
    tween_ = tweens.Play(BuildMovement(endPosition, wait, splitRotation));
    updateAnimationSpeed_ = FireMovementTrigger() && !Blank(animationMovementSpeedVariable);
    if (!splitRotation) {
        co_return;
    }
    co_await TaskUtils::WaitForSeconds(GetEngine(), (rotationDuration - wait) * 0.5f);
    RequirePresent(self, where);
    rotationTween_ =
        GetEngine().System<TweenSystem>().Play(BuildTurns(endPosition, wait, rotationDuration));
}

void MovingObject::StartCircular() {
    circleCenter_ = initialPosition_ + circleCenterOffset;
    radius_ = glm::length(circleCenterOffset);
    timeMultiplier_ = (rotateToLeft ? FullTurn : -FullTurn) / movementDuration;
    // The angle of the start seen from the centre, positive towards +z.
    const float x = -circleCenterOffset.x;
    const float z = -circleCenterOffset.z;
    float degrees = x == 0.0f && z == 0.0f ? 0.0f : std::atan2(z, x) * RadToDeg;
    if (degrees <= -180.0f) {
        degrees = 180.0f;
    }
    currentAngle_ = degrees * (Pi / 180.0f);
    lastUpdateTime_ = GetEngine().GetTime().ScaledTime();
    // The speed round the circle never changes: set once.
    if (FireMovementTrigger() && !Blank(animationMovementSpeedVariable)) {
        animator->SetFloat(
            animationMovementSpeedVariable,
            animationMovementSpeedMultiplier * (radius_ * FullTurn / movementDuration));
    }
    updateAnimationSpeed_ = false;
}

bool MovingObject::FireMovementTrigger() {
    Animator* target = animator.Get();
    if (target == nullptr || Blank(animationMovementTrigger)) {
        return false;
    }
    target->SetTrigger(animationMovementTrigger);
    return true;
}

TweenSequence MovingObject::BuildMovement(const Vec3& endPosition, float wait,
                                          bool splitRotation) const {
    const Ref<SceneObject> object(Object());
    const bool turnInStops = faceMovementDirection && !splitRotation;
    TweenSequence sequence;
    const auto stop = [&](const Vec3& faceTowards) {
        if (turnInStops) {
            sequence.Append(Tween::LookAt(object, faceTowards, wait).SetEasing(ease));
        } else if (wait > 0.0f) {
            sequence.AppendIdleInterval(wait);
        }
    };
    sequence.Append(Tween::Move(object, endPosition, movementDuration).SetEasing(ease));
    stop(initialPosition_);
    sequence.Append(Tween::Move(object, initialPosition_, movementDuration).SetEasing(ease));
    stop(endPosition);
    sequence.SetLoops(TweenSettings::Endless, LoopType::Restart).LinkTo(object);
    return sequence;
}

// Idles while the mover runs, turns across each arrival: the period of the movement, with each
// turn of `rotationDuration` centred on the middle of a stop.
TweenSequence MovingObject::BuildTurns(const Vec3& endPosition, float wait,
                                       float rotationDuration) const {
    const Ref<SceneObject> object(Object());
    const float idle = std::max(movementDuration + wait - rotationDuration, 0.0f);
    TweenSequence sequence;
    sequence.AppendIdleInterval(idle);
    sequence.Append(Tween::LookAt(object, initialPosition_, rotationDuration).SetEasing(ease));
    sequence.AppendIdleInterval(idle);
    sequence.Append(Tween::LookAt(object, endPosition, rotationDuration).SetEasing(ease));
    sequence.SetLoops(TweenSettings::Endless, LoopType::Restart).LinkTo(object);
    return sequence;
}

// Looking at its own position has no direction: the mover keeps its rotation, as a turn does.
void MovingObject::FaceTowards(const Vec3& point) {
    Transform& transform = GetTransform();
    const Vec3 direction = point - transform.Position();
    if (glm::length(direction) > 1e-6f) {
        transform.SetRotation(Transform::LookRotation(direction));
    }
}

void MovingObject::Update() {
    if (movementType == MovementType::Circular) {
        StepCircle();
    }
    if (updateAnimationSpeed_) {
        UpdateSpeed();
    }
}

// Advances by all the game time since the last step, so a mover switched off and on again
// lands where it would have been had it never stopped.
void MovingObject::StepCircle() {
    const double now = GetEngine().GetTime().ScaledTime();
    const double elapsed = now - lastUpdateTime_;
    if (!(elapsed > 0.0)) {
        return;
    }
    currentAngle_ = WrapAngle(currentAngle_ + static_cast<float>(elapsed) * timeMultiplier_);
    const Vec3 v(radius_ * std::cos(currentAngle_), 0.0f, radius_ * std::sin(currentAngle_));
    Transform& transform = GetTransform();
    transform.SetPosition(circleCenter_ + v);
    // The right axis along the radius, which points the forward axis along the path.
    if (faceMovementDirection && radius_ > 0.0f) {
        transform.SetRotation(
            Transform::FromToRotation(Vec3(1.0f, 0.0f, 0.0f), rotateToLeft ? v : -v));
    }
    lastUpdateTime_ = now;
}

void MovingObject::UpdateSpeed() {
    const Vec3 position = GetTransform().Position();
    const float dt = GetEngine().GetTime().DeltaTime();
    // With the time scale at 0 the frame has no time and the speed would be 0 / 0: the
    // animator keeps the last speed it was given.
    Animator* target = animator.Get();
    if (dt > 0.0f && target != nullptr) {
        target->SetFloat(animationMovementSpeedVariable, glm::distance(lastPosition_, position) /
                                                             dt * animationMovementSpeedMultiplier);
    }
    lastPosition_ = position;
}

}  // namespace tf
