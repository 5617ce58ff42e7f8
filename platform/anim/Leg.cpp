/*
 * Bends a hip, knee and foot chain in the x-y plane with the two-bone solver. Bind measures the
 * thigh and shin and stores the rest rotations; Pose builds each pose from those, so errors do not
 * add up from frame to frame. Reach instead starts from the bones' current world places and
 * corrects them towards a goal, so it belongs after Pose. Without all three bones both do nothing.
 */
#include "platform/anim/Leg.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/anim/TwoBoneSolver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace tf {
namespace {

// Scale applies first, then rotation, then translation, taking a point from the bone's space to
// its parent's.
Mat4 LocalMatrix(const Transform& bone) {
    return glm::translate(Mat4(1.0f), bone.LocalPosition()) * glm::mat4_cast(bone.LocalRotation()) *
           glm::scale(Mat4(1.0f), bone.LocalScale());
}

Quat TurnAboutZ(float radians) {
    return glm::angleAxis(radians, Vec3(0.0f, 0.0f, 1.0f));
}

Vec2 Flat(const Vec3& v) {
    return {v.x, v.y};
}

}  // namespace

void Leg::Bind(Ref<Transform> hip, Ref<Transform> knee, Ref<Transform> foot) {
    hip_ = std::move(hip);
    knee_ = std::move(knee);
    foot_ = std::move(foot);
    if (!Bound()) {
        return;
    }
    // Knee and foot are carried up into the hip's parent frame, so that both lengths and the foot
    // offset share one space.
    const Mat4 hipMatrix = LocalMatrix(*hip_);
    const Vec3 kneeAt = Vec3(hipMatrix * Vec4(knee_->LocalPosition(), 1.0f));
    const Vec3 footAt = Vec3(hipMatrix * LocalMatrix(*knee_) * Vec4(foot_->LocalPosition(), 1.0f));
    hipAt_ = Flat(hip_->LocalPosition());
    thigh_ = Flat(kneeAt) - hipAt_;
    shin_ = Flat(footAt) - Flat(kneeAt);
    hipRest_ = hip_->LocalRotation();
    kneeRest_ = knee_->LocalRotation();
    footRest_ = foot_->LocalRotation();
}

bool Leg::Bound() const {
    return hip_.Present() && knee_.Present() && foot_.Present();
}

void Leg::Pose(Vec2 footOffset, float mirror) {
    if (!Bound()) {
        return;
    }
    // With a zero offset this is exactly the rest place of the foot.
    const Vec2 target = hipAt_ + thigh_ + shin_ + footOffset;
    const TwoBoneReach reach = TwoBoneSolver::Solve(hipAt_, glm::length(thigh_), glm::length(shin_),
                                                    target, 1.0f, thigh_ + shin_);
    const float hipTurn = TwoBoneSolver::AngleBetween(thigh_, reach.joint - hipAt_);
    // The knee inherits the hip's turn, so its own turn is measured from the shin as the thigh has
    // already carried it.
    const float kneeTurn =
        TwoBoneSolver::AngleBetween(TwoBoneSolver::Turned(shin_, hipTurn), reach.tip - reach.joint);
    hip_->SetLocalRotation(TurnAboutZ(mirror * hipTurn) * hipRest_);
    knee_->SetLocalRotation(TurnAboutZ(mirror * kneeTurn) * kneeRest_);
    // Undoes both turns above it to keep the foot level: hip 30 and knee -50 degrees give the foot
    // +20. Since all three scale by mirror, the sum stays 0 while the model turns round.
    foot_->SetLocalRotation(TurnAboutZ(-mirror * (hipTurn + kneeTurn)) * footRest_);
}

void Leg::Reach(Vec2 goal, float weight, float bendSide) {
    // The negated comparison also rejects a NaN weight.
    if (!Bound() || !(weight > 0.0f)) {
        return;
    }
    // One walk up the parent chain for the places and one for the turns; the rest is local.
    const Mat4 hipMatrix = hip_->LocalToWorld();
    const Mat4 kneeMatrix = hipMatrix * LocalMatrix(*knee_);
    const Vec2 hip = Flat(Vec3(hipMatrix[3]));
    const Vec2 knee = Flat(Vec3(kneeMatrix[3]));
    const Vec2 foot = Flat(Vec3(kneeMatrix * Vec4(foot_->LocalPosition(), 1.0f)));
    const SceneObject* above = hip_->Object().Parent();
    const Quat parentRotation =
        above != nullptr ? above->GetTransform().Rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);

    // The sign tells on which side of the hip-foot line the knee lies. Within 1e-7 the leg counts
    // as straight and the sign would be noise, so bendSide decides.
    const float side = TwoBoneSolver::Cross(foot - hip, knee - hip);
    const float bend = side > 1e-7f ? 1.0f : (side < -1e-7f ? -1.0f : bendSide);
    // The weight moves the target, not the angles: a foot at x = 1 with its goal at 3 and weight
    // 0.25 aims for 1.5.
    const Vec2 target = foot + (goal - foot) * std::min(weight, 1.0f);
    const TwoBoneReach reach = TwoBoneSolver::Solve(
        hip, glm::length(knee - hip), glm::length(foot - knee), target, bend, foot - hip);

    // Turn the thigh about world z onto the new knee, then the shin onto the new foot.
    const float hipTurn = TwoBoneSolver::AngleBetween(knee - hip, reach.joint - hip);
    // Turning the hip swings the whole leg, so knee and foot are moved along before the knee's
    // remaining turn is measured.
    const Vec2 kneeNow = hip + TwoBoneSolver::Turned(knee - hip, hipTurn);
    const Vec2 footNow = hip + TwoBoneSolver::Turned(foot - hip, hipTurn);
    const float kneeTurn = TwoBoneSolver::AngleBetween(footNow - kneeNow, reach.tip - kneeNow);

    // World rotations are worked out before any bone is written, because the foot's must be the
    // one it had before the reach.
    const Quat hipRotation = parentRotation * hip_->LocalRotation();
    const Quat footRotation = hipRotation * knee_->LocalRotation() * foot_->LocalRotation();
    const Quat hipTurned = TurnAboutZ(hipTurn) * hipRotation;
    const Quat kneeTurned =
        TurnAboutZ(kneeTurn) * TurnAboutZ(hipTurn) * hipRotation * knee_->LocalRotation();
    // A local rotation is the inverse of the parent's world rotation times the bone's own; the
    // knee below must use the hip's new rotation as its parent.
    hip_->SetLocalRotation(glm::inverse(parentRotation) * hipTurned);
    knee_->SetLocalRotation(glm::inverse(hipTurned) * kneeTurned);
    // The foot keeps its world rotation.
    foot_->SetLocalRotation(glm::inverse(kneeTurned) * footRotation);
}

}  // namespace tf
