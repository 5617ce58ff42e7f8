/*
 * Poses a two-legged figure by calculation from an animator's speed and falling parameters. Pose
 * binds the bones if that is still to be done, then Advance updates the phase, the walk and fall
 * weights and the mirror, FootOffset turns them into an offset for each foot, and the Leg objects
 * bend to it. ApplyIK comes after Pose, once behaviours have had their say, and uses the mirror
 * that Advance left.
 */
#include "platform/anim/Rig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"

namespace tf {
namespace {

// An empty name is blank too. The unsigned char matters: isspace is undefined for negative values.
bool Blank(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

bool ChildOf(const Transform& child, const Transform& parent) {
    return child.Object().Parent() == &parent.Object();
}

// Moves `value` towards `target` by at most `step`.
float Approach(float value, float target, float step) {
    // Lands exactly on the target instead of passing it: 0.9 towards 1 by 0.25 gives 1.
    if (std::abs(target - value) <= step) {
        return target;
    }
    return value + std::copysign(step, target - value);
}

// Negative phases wrap as well: 1.3 gives 0.3 and -0.2 gives 0.8.
float Wrapped(float phase) {
    return phase - std::floor(phase);
}

}  // namespace

const FieldTable& Rig::Fields() {
    static const FieldTable table = FieldTable::Of<Rig>(
        Field::Property<Rig>("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled),
        Field("body", &Rig::body), Field("leftHip", &Rig::leftHip),
        Field("leftKnee", &Rig::leftKnee), Field("leftFoot", &Rig::leftFoot),
        Field("rightHip", &Rig::rightHip), Field("rightKnee", &Rig::rightKnee),
        Field("rightFoot", &Rig::rightFoot), Field("facing", &Rig::facing),
        Field("speedParameter", &Rig::speedParameter),
        Field("fallingParameter", &Rig::fallingParameter), Field("walkSpeed", &Rig::walkSpeed),
        Field("strideLength", &Rig::strideLength), Field("stepHeight", &Rig::stepHeight),
        Field("crouch", &Rig::crouch), Field("bobHeight", &Rig::bobHeight),
        Field("fallSpread", &Rig::fallSpread), Field("fallTuck", &Rig::fallTuck),
        Field("fallBlendTime", &Rig::fallBlendTime), Field("strideCurve", &Rig::strideCurve),
        Field("liftCurve", &Rig::liftCurve), Field("bobCurve", &Rig::bobCurve));
    return table;
}

// A slope of -4 over half a cycle runs from 1 to -1. FootOffset scales that by half a stride, so a
// planted foot goes back one stride.
ResponseCurve Rig::DefaultStrideCurve() {
    // Planted: straight back at the walking speed. Swinging: eased forwards again.
    return ResponseCurve(
        {{0.0f, 1.0f, -4.0f, -4.0f}, {0.5f, -1.0f, -4.0f, 0.0f}, {1.0f, 1.0f, 0.0f, -4.0f}});
}

// On the ground for the first half of the cycle, highest at 0.75, in the middle of the swing.
ResponseCurve Rig::DefaultLiftCurve() {
    return ResponseCurve({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
}

ResponseCurve Rig::DefaultBobCurve() {
    // Highest as each planted leg passes under the hips.
    return ResponseCurve(
        {{0.0f, -1.0f}, {0.25f, 1.0f}, {0.5f, -1.0f}, {0.75f, 1.0f}, {1.0f, -1.0f}});
}

void Rig::Bind() {
    // Set even if a leg is turned down below, so Pose does not bind again and repeat the log
    // message each frame.
    bound_ = true;
    bodyRest_ = body.Present() ? body->LocalPosition() : Vec3(0.0f);
    BindLeg(left_, "left", leftHip, leftKnee, leftFoot);
    BindLeg(right_, "right", rightHip, rightKnee, rightFoot);
}

void Rig::BindLeg(Leg& leg, const char* side, const Ref<Transform>& hip, const Ref<Transform>& knee,
                  const Ref<Transform>& foot) {
    const std::string where = Where() + ": the " + side + " leg ";
    // Presence comes first because ChildOf takes the bones by reference.
    if (!hip.Present() || !knee.Present() || !foot.Present()) {
        Log::Warning(where + "lacks a hip, knee or foot bone; it is not posed");
        leg.Bind({}, {}, {});
    } else if (!ChildOf(*knee, *hip) || !ChildOf(*foot, *knee)) {
        Log::Error(where +
                   "is not a chain (knee a child of the hip, foot of the knee); it is "
                   "not posed");
        leg.Bind({}, {}, {});
    } else {
        leg.Bind(hip, knee, foot);
    }
}

void Rig::Pose(const Animator& animator, float deltaTime) {
    if (!bound_) {
        Bind();
    }
    Advance(animator, deltaTime);
    left_.Pose(FootOffset(phase_, 1.0f), mirror_);
    // Half a cycle behind the left leg, so one foot swings while the other is planted; the
    // opposite sign spreads the feet apart in a fall.
    right_.Pose(FootOffset(Wrapped(phase_ + 0.5f), -1.0f), mirror_);
    if (body.Present()) {
        const float bob =
            bobHeight * bobCurve.Evaluate(phase_) * walkWeight_ * (1.0f - fallWeight_);
        // Added to the rest position, not the current one, so neither the bob nor an earlier IK
        // move piles up.
        body->SetLocalPosition(bodyRest_ + Vec3(0.0f, bob, 0.0f));
    }
}

void Rig::Advance(const Animator& animator, float deltaTime) {
    const float speed = Blank(speedParameter) ? 0.0f : std::abs(animator.GetFloat(speedParameter));
    // With walkSpeed 2, a speed of 1 gives 0.5. A walkSpeed of 0 or less would break the division,
    // so there any movement counts as full walking.
    walkWeight_ =
        walkSpeed > 0.0f ? std::clamp(speed / walkSpeed, 0.0f, 1.0f) : (speed > 0.0f ? 1.0f : 0.0f);
    // Two steps to a cycle, each a stride long: a planted foot keeps pace with the ground.
    const float cycle = 2.0f * strideLength;
    // A NaN or infinite speed would otherwise spoil phase_ for good, as each phase builds on the
    // last.
    if (cycle > 0.0f && std::isfinite(speed)) {
        phase_ = Wrapped(phase_ + deltaTime * animator.speed * speed / cycle);
    }
    const bool falling = !Blank(fallingParameter) && animator.GetBool(fallingParameter);
    // With a blend time of 0.2 and frames of 0.05 the step is 0.25, so a full change takes four
    // frames; without a blend time it is immediate.
    const float fallStep = fallBlendTime > 0.0f ? deltaTime / fallBlendTime : 1.0f;
    fallWeight_ = Approach(fallWeight_, falling ? 1.0f : 0.0f, fallStep);
    mirror_ = facing.Present() ? std::clamp(facing->Forward().x, -1.0f, 1.0f) : 1.0f;
}

Vec2 Rig::FootOffset(float legPhase, float aft) const {
    const Vec2 walk(0.5f * strideLength * strideCurve.Evaluate(legPhase),
                    stepHeight * liftCurve.Evaluate(legPhase));
    const Vec2 fall(-aft * fallSpread, fallTuck);
    const Vec2 moving = walk * walkWeight_;
    // Fades from the scaled walk to the fall pose; crouch is added afterwards, so it holds in
    // both. With moving.x 0.5, fall.x -0.3 and a fall weight of 0.25, x is 0.5 - 0.8 * 0.25 = 0.3.
    return moving + (fall - moving) * fallWeight_ + Vec2(0.0f, crouch);
}

Vec3 Rig::BodyPosition() const {
    return body.Present() ? body->Position() : GetTransform().Position();
}

void Rig::ApplyIK(const Animator& animator) {
    // The body goes before the legs: goals are world positions, and moving a body that carries the
    // hips afterwards would drag the feet off them.
    if (body.Present() && body->Position() != animator.BodyPosition()) {
        body->SetPosition(animator.BodyPosition());
    }
    const float bendSide = mirror_ < 0.0f ? -1.0f : 1.0f;
    using Goal = Animator::IKGoal;
    left_.Reach(Vec2(animator.GetIKPosition(Goal::LeftFoot)),
                animator.GetIKPositionWeight(Goal::LeftFoot), bendSide);
    right_.Reach(Vec2(animator.GetIKPosition(Goal::RightFoot)),
                 animator.GetIKPositionWeight(Goal::RightFoot), bendSide);
}

}  // namespace tf
