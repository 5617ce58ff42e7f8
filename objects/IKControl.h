#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/ContactPoint2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace tf {

class Collider2D;
class FieldTable;
class RigidBody2D;
class Transform;

// Foot placement for a walking character's animated model: in every IK pass it plants the two
// feet on the 2D ground found by ray casts, lowers or raises the body so the lower foot reaches
// its ground, and decides whether the character is falling. Lengths are world units, times
// seconds of game time. Allocates nothing per pass once the shared query arrays and its contact
// list have grown.
class IKControl final : public Behaviour {
public:
    // Vertical velocity, units per second, below which the character may be falling.
    static constexpr float minFallingSpeed = -1.0f;

    static const FieldTable& Fields();

    // Its bounds and current contacts drive the falling test.
    Ref<Collider2D> boundsCollider;
    Ref<Transform> leftFoot;
    Ref<Transform> rightFoot;
    // Animator bool parameter that receives IsFalling; blank sets none.
    std::string fallAnimationParameter;
    // Height above a foot at which its down rays start.
    float footRaycastHeight = 0.5f;
    // How far below a foot its down rays reach and its sideways ray runs, and how far the body
    // sinks when no foot finds ground.
    float bodyMaxHeightDiff = 0.5f;
    // IK weight of a placed foot; 0 or less turns foot placement and body adjustment off.
    float positionWeight = 1.0f;
    // Largest rate, units per second, at which the body height offset changes.
    float heightDiffSpeed = 1.0f;

    // The falling verdict of the most recent IK pass.
    bool IsFalling() const { return isFalling_; }
    // The body height offset (negative lowers the body).
    float CurrentHeightDiff() const { return currentHeightDiff_; }
    // Whether a contact point of the bounds holds the body up while it drops: below the bounds'
    // centre and within 99 % of their half width, all strictly, so the exact edges do not.
    static bool Supports(Vec2 contact, Vec2 centre, Vec2 extents);

    void Awake() override;
    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    using IKGoal = Animator::IKGoal;

    // One ground probe: the nearest hit that is not on the character's own body.
    std::optional<RaycastHit2D> GetFootWantedPosition(Vec2 origin, Vec2 direction,
                                                      float maxDistance);
    // The foot's three probes in turn, from its animated place.
    std::optional<Vec2> FindGround(Vec3 foot, Vec2 side, float sideLength);
    bool FallingTest();
    // The feet come as their animated world positions.
    void SetupFeet(Vec3 higherFoot, Vec3 lowerFoot, Vec2 higherWantedPos, Vec2 lowerWantedPos,
                   IKGoal higherGoal, IKGoal lowerGoal, bool setHigher, bool setLower);
    void SetBodyPosition(float heightDiff);
    void SetIKPosition(IKGoal ikGoal, Vec3 pos);

    Ref<Animator> animator_;
    Ref<RigidBody2D> rb_;
    float currentHeightDiff_ = 0.0f;
    double currentHeightTime_ = 0.0;
    std::vector<ContactPoint2D> contactsBuffer_;
    // The probes' filter: no triggers, only layers that meet the character's own.
    ContactFilter2D filter_;
    int contactCount_ = 0;
    float bodyX_ = 0.0f;
    bool isFalling_ = false;
};

}  // namespace tf
