/*
 * Each IK pass first judges from speed and contacts whether the character may be falling, then
 * probes for ground under both feet. The probe results choose which foot counts as higher and
 * which one the body height follows, and SetupFeet hands the body shift and foot goals to the
 * animator. Ground found for either foot overrules the falling verdict. The probes depend on
 * bodyX_ and filter_, which OnAnimatorIK must set before it calls FindGround.
 */
#include "objects/IKControl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "helpers/PhysicsUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/QueryBatch2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {
namespace {

bool Blank(const std::string& name) {
    // An empty name counts as blank too, because all_of is true for an empty range.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

Vec2 Flat(const Vec3& v) {
    return {v.x, v.y};
}

}  // namespace

const FieldTable& IKControl::Fields() {
    static const FieldTable table = FieldTable::Of<IKControl>(
        Field::Property<IKControl>("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled),
        Field("boundsCollider", &IKControl::boundsCollider),
        Field("leftFoot", &IKControl::leftFoot), Field("rightFoot", &IKControl::rightFoot),
        Field("fallAnimationParameter", &IKControl::fallAnimationParameter),
        Field("footRaycastHeight", &IKControl::footRaycastHeight),
        Field("bodyMaxHeightDiff", &IKControl::bodyMaxHeightDiff),
        Field("positionWeight", &IKControl::positionWeight),
        Field("heightDiffSpeed", &IKControl::heightDiffSpeed));
    return table;
}

void IKControl::Awake() {
    animator_ = Ref<Animator>(Object().FindComponent<Animator>());
    rb_ = Ref<RigidBody2D>(Object().FindComponentInAncestors<RigidBody2D>(true));
}

void IKControl::Start() {
    currentHeightDiff_ = 0.0f;
    currentHeightTime_ = GetEngine().GetTime().ScaledTime();
    const std::string where = Where() + ": ";
    if (!animator_.Present()) {
        Log::Warning(where + "no Animator on its object; the feet are not placed");
    }
    if (!rb_.Present()) {
        Log::Warning(where + "no 2D rigid body on its object or above; the feet are not placed");
    }
    if (!leftFoot.Present() || !rightFoot.Present()) {
        Log::Warning(where + "leftFoot or rightFoot is not set; the feet are not placed");
    }
}

void IKControl::OnAnimatorIK(int) {
    // Start only warns, so this test is what guards the dereferences below. A skipped pass leaves
    // the last falling verdict standing. boundsCollider is not required here, as FallingTest copes
    // without it.
    if (!animator_.Present() || !rb_.Present() || !leftFoot.Present() || !rightFoot.Present()) {
        return;
    }
    // Nothing moves between the probes, nor between the walkers' passes of a frame: one sync of
    // the world serves them all.
    const QueryBatch2D batch(GetEngine().System<PhysicsWorld2D>(),
                             GetEngine().GetTime().FrameCount());
    isFalling_ = FallingTest();
    bodyX_ = animator_->BodyPosition().x;
    // The animated feet of this frame; nothing moves them during the pass.
    const Vec3 l = leftFoot->Position();
    const Vec3 r = rightFoot->Position();
    filter_.useTriggers = QueryTriggers2D::Ignore;
    // Rebuilt in each pass, so a change of the body's layer takes effect in the next one.
    filter_.SetLayerMask(static_cast<std::uint32_t>(
        PhysicsUtils::MaskForLayer2D(GetEngine(), rb_->Object().Layer())));
    // The sideways length is how far the foot stands out from the body's x: a left foot at 1.8
    // under a body at 2.0 gets 0.2.
    const std::optional<Vec2> left = FindGround(l, Vec2(-1.0f, 0.0f), bodyX_ - l.x);
    const std::optional<Vec2> right = FindGround(r, Vec2(1.0f, 0.0f), r.x - bodyX_);

    if (left && right) {
        // On equal heights the right foot counts as the higher.
        if (right->y >= left->y) {
            SetupFeet(r, l, *right, *left, IKGoal::RightFoot, IKGoal::LeftFoot, true, true);
        } else {
            SetupFeet(l, r, *left, *right, IKGoal::LeftFoot, IKGoal::RightFoot, true, true);
        }
    } else if (left) {
        // A lone grounded foot is passed as the higher one with setLower false, so the body
        // follows it and the other foot gets no goal. The zero vector is only a filler that
        // SetupFeet does not read.
        SetupFeet(l, r, *left, Vec2(0.0f), IKGoal::LeftFoot, IKGoal::RightFoot, true, false);
    } else if (right) {
        SetupFeet(r, l, *right, Vec2(0.0f), IKGoal::RightFoot, IKGoal::LeftFoot, true, false);
    } else {
        SetupFeet(l, r, Vec2(0.0f), Vec2(0.0f), IKGoal::LeftFoot, IKGoal::RightFoot, false, false);
    }
    // Decided after the probes: a fast drop with ground in reach of a foot does not count as
    // falling.
    isFalling_ = isFalling_ && !left && !right;
    if (!Blank(fallAnimationParameter)) {
        animator_->SetBool(fallAnimationParameter, isFalling_);
    }
}

bool IKControl::FallingTest() {
    Vec2 centre(0.0f);
    Vec2 extents(0.0f);
    contactCount_ = 0;
    if (boundsCollider.Present()) {
        // Grows until the contacts fit, then stays that size.
        if (contactsBuffer_.empty()) {
            contactsBuffer_.resize(8);
        }
        // A completely full buffer may have cut contacts off, so only a count below the size ends
        // the loop: 8 contacts in 8 slots grow it to 16 and ask again.
        while ((contactCount_ = boundsCollider->GetContacts(contactsBuffer_)) >=
               static_cast<int>(contactsBuffer_.size())) {
            contactsBuffer_.resize(contactsBuffer_.size() * 2);
        }
        const Bounds2D bounds = boundsCollider->WorldBounds();
        centre = bounds.Center();
        extents = bounds.Extents();
    }
    // A vertical velocity of exactly -1 is not falling yet. Without a bounds collider there are no
    // contacts to check, and this speed test alone gives the result.
    if (!(rb_->Velocity().y < minFallingSpeed)) {
        return false;
    }
    for (int i = 0; i < contactCount_; ++i) {
        if (Supports(contactsBuffer_[static_cast<std::size_t>(i)].point, centre, extents)) {
            return false;
        }
    }
    return true;
}

bool IKControl::Supports(Vec2 contact, Vec2 centre, Vec2 extents) {
    // With the centre at x = 2 and a half width of 0.5 the band is 0.495, so a contact must lie
    // between 1.505 and 2.495. Contacts at the sides, such as a wall being slid along, thus do not
    // count as support.
    const float band = 0.99f * extents.x;
    return centre.x - band < contact.x && contact.x < centre.x + band && contact.y < centre.y;
}

std::optional<Vec2> IKControl::FindGround(Vec3 foot, Vec2 side, float sideLength) {
    const Vec2 at = Flat(foot);
    const float reach = footRaycastHeight + bodyMaxHeightDiff;
    const Vec2 down(0.0f, -1.0f);
    // With both heights at 0.5, a foot at y = 3 is probed from 3.5 down to 2.5. If that misses, a
    // ray runs sideways at 2.5, and the last try repeats the down ray at the body's x. The order
    // matters, since the first hit wins.
    auto hit = GetFootWantedPosition(Vec2(at.x, at.y + footRaycastHeight), down, reach);
    if (!hit) {
        hit = GetFootWantedPosition(Vec2(at.x, at.y - bodyMaxHeightDiff), side, sideLength);
    }
    if (!hit) {
        hit = GetFootWantedPosition(Vec2(bodyX_, at.y + footRaycastHeight), down, reach);
    }
    return hit ? std::optional<Vec2>(hit->point) : std::nullopt;
}

std::optional<RaycastHit2D> IKControl::GetFootWantedPosition(Vec2 origin, Vec2 direction,
                                                             float maxDistance) {
    // A foot beyond the body's x gives its sideways probe no length: a miss, and no cast (the
    // ray cast refuses a negative distance).
    if (!(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    auto hits = PhysicsUtils::RaycastNonAlloc(GetEngine(), origin, direction, maxDistance, filter_,
                                              &GetEngine().System<PhysicsWorld2D>());
    // The loop returns the first acceptable hit, which is the nearest one only because of this
    // sort.
    hits.Sort(&PhysicsUtils::OrderByHitDistance2D);
    for (const RaycastHit2D& hit : hits) {
        if (hit.rigidBody != rb_) {
            return hit;
        }
    }
    return std::nullopt;
}

void IKControl::SetupFeet(Vec3 higher, Vec3 lower, Vec2 higherWantedPos, Vec2 lowerWantedPos,
                          IKGoal higherGoal, IKGoal lowerGoal, bool setHigher, bool setLower) {
    // Turns off placement only; the probes and the falling verdict have already run by now.
    if (!(positionWeight > 0.0f)) {
        return;
    }
    if (setLower) {
        // With both feet grounded, the foot with the lower ground sets the body height, so that it
        // can reach: animated at 1.0 over ground at 0.8, it asks for a shift of -0.2.
        SetBodyPosition(lowerWantedPos.y - lower.y);
        if (setHigher) {
            SetIKPosition(higherGoal, Vec3(higherWantedPos, higher.z));
        }
        SetIKPosition(lowerGoal, Vec3(lowerWantedPos, lower.z));
    } else if (setHigher) {
        SetBodyPosition(higherWantedPos.y - higher.y);
        SetIKPosition(higherGoal, Vec3(higherWantedPos, higher.z));
    } else {
        // Neither foot gets a goal here; the body just eases down towards its lowest offset.
        SetBodyPosition(-bodyMaxHeightDiff);
    }
}

void IKControl::SetBodyPosition(float heightDiff) {
    const double now = GetEngine().GetTime().ScaledTime();
    // Another pass at the same game time returns here, so the offset is not added to the body
    // twice.
    if (now <= currentHeightTime_) {
        return;
    }
    // A negative speed in content would push the body away for ever; it holds still instead.
    const float step =
        std::max(0.0f, static_cast<float>(now - currentHeightTime_) * heightDiffSpeed);
    currentHeightTime_ = now;
    // Snapping within one step prevents overshoot and jitter around the goal. At speed 1 and 0.02
    // s per pass, the way from 0 to -0.2 goes in steps of 0.02.
    if (std::abs(currentHeightDiff_ - heightDiff) <= step) {
        currentHeightDiff_ = heightDiff;
    } else {
        currentHeightDiff_ += std::copysign(step, heightDiff - currentHeightDiff_);
    }
    animator_->SetBodyPosition(animator_->BodyPosition() + Vec3(0.0f, currentHeightDiff_, 0.0f));
}

void IKControl::SetIKPosition(IKGoal ikGoal, Vec3 pos) {
    animator_->SetIKPositionWeight(ikGoal, positionWeight);
    animator_->SetIKPosition(ikGoal, pos);
}

}  // namespace tf
