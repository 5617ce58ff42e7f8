#pragma once

#include <string>

#include "platform/anim/Leg.h"
#include "platform/anim/ResponseCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Animator;
class FieldTable;
class Transform;

// The skeleton of a two-legged walker: a body bone and per leg hip, knee and foot bones, all
// child transforms of the animator's object, drawn by whatever renderers hang off them. Each
// frame, before the IK pass, the animator poses it from a gait driven by its float parameter
// `speedParameter`: standing, walking, or, while the bool `fallingParameter` holds, falling.
// After the IK pass it moves the body bone to the animator's body position and bends each leg
// towards its foot goal. Every pose starts again from the rest pose the bones had in content, so
// no IK result carries over into the next frame's animation.
class Rig final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<Transform> body;
    Ref<Transform> leftHip;
    Ref<Transform> leftKnee;
    Ref<Transform> leftFoot;
    Ref<Transform> rightHip;
    Ref<Transform> rightKnee;
    Ref<Transform> rightFoot;
    // The model that turns about y to face where it walks (a walker's avatar): its forward axis
    // seen along x mirrors the gait. None faces +x.
    Ref<Transform> facing;

    // Float parameter of the walking speed, world units per second; blank always stands.
    std::string speedParameter = "Speed";
    // Bool parameter that switches to the falling pose; blank never falls.
    std::string fallingParameter;
    // Speed at which the walk reaches its full stride.
    float walkSpeed = 1.0f;
    // How far a planted foot travels back under the body in one step, world units.
    float strideLength = 0.2f;
    // How high a swinging foot lifts.
    float stepHeight = 0.04f;
    // How far the feet stand raised under the hips, which bends the knees.
    float crouch = 0.03f;
    // How far the body rises and falls with the steps.
    float bobHeight = 0.01f;
    // The falling pose: feet spread fore and aft by this much and drawn up by `fallTuck`.
    float fallSpread = 0.08f;
    float fallTuck = 0.06f;
    // Seconds to blend into or out of the falling pose.
    float fallBlendTime = 0.15f;
    // Over one step cycle (0 to 1, the left foot planting at 0): a foot's forward place from -1
    // to 1 of half a stride, its lift from 0 to 1 of `stepHeight`, and the body's rise from -1
    // to 1 of `bobHeight`. The right foot runs half a cycle behind.
    ResponseCurve strideCurve = DefaultStrideCurve();
    ResponseCurve liftCurve = DefaultLiftCurve();
    ResponseCurve bobCurve = DefaultBobCurve();

    static ResponseCurve DefaultStrideCurve();
    static ResponseCurve DefaultLiftCurve();
    static ResponseCurve DefaultBobCurve();

    // Takes the bones' present local poses as the rest pose; done by the first Pose.
    void Bind();
    // The animated pose of this frame, `deltaTime` seconds after the last.
    void Pose(const Animator& animator, float deltaTime);
    // Where the body bone stands (the object itself without one).
    Vec3 BodyPosition() const;
    // Moves the body bone to the animator's body position and bends the legs to their goals.
    void ApplyIK(const Animator& animator);

    float Phase() const { return phase_; }
    float WalkWeight() const { return walkWeight_; }
    float FallWeight() const { return fallWeight_; }
    float Mirror() const { return mirror_; }

private:
    void BindLeg(Leg& leg, const char* side, const Ref<Transform>& hip, const Ref<Transform>& knee,
                 const Ref<Transform>& foot);
    void Advance(const Animator& animator, float deltaTime);
    Vec2 FootOffset(float legPhase, float aft) const;

    bool bound_ = false;
    Leg left_;
    Leg right_;
    Vec3 bodyRest_{0.0f};
    float phase_ = 0.0f;
    float walkWeight_ = 0.0f;
    float fallWeight_ = 0.0f;
    float mirror_ = 1.0f;
};

}  // namespace tf
