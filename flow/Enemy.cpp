/*
 * Walks a 2D body back and forth by comparing its x with the previous physics step's. FixedUpdate
 * settles the direction first, because Walk and Turn both read moveLeft; Walk's resulting speed
 * then goes to the animator, and x is stored last for the next comparison. Touching liquid plays
 * the death sequence and switches the component off.
 */
#include "flow/Enemy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "flow/OutcomeRules.h"
#include "ground/Liquid.h"
#include "helpers/ActionsSequence.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

namespace {

// True for an empty name too. The unsigned char parameter matters: isspace is undefined for
// negative values other than EOF.
bool Blank(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// The signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 170 to
    // -90 gives -260, then 100.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace

const FieldTable& Enemy::Fields() {
    static const FieldTable table = FieldTable::Of<Enemy>(
        Field("avatar", &Enemy::avatar), Field("animator", &Enemy::animator),
        Field("animationSpeedParameter", &Enemy::animationSpeedParameter),
        Field("acceleration", &Enemy::acceleration), Field("maxSpeed", &Enemy::maxSpeed),
        Field("rotationSpeed", &Enemy::rotationSpeed), Field("moveLeft", &Enemy::moveLeft),
        Field("destroyableByLiquid", &Enemy::destroyableByLiquid),
        Field("deathByLiquid", &Enemy::deathByLiquid));
    return table;
}

// The result is not wrapped: from 350 towards 10 with a step of 30 it returns 370.
float Enemy::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return current + delta;
    }
    return current + std::copysign(maxDelta, delta);
}

void Enemy::Awake() {
    rb_ = Ref<RigidBody2D>(Object().FindComponent<RigidBody2D>());
    if (!rb_.Present()) {
        Log::Warning(Where() + ": no 2D rigid body; it cannot walk");
    }
}

void Enemy::FixedUpdate() {
    if (!rb_.Present()) {
        return;
    }
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    const float x = rb_->Position().x;
    // Standing still counts as blocked. The else matters: when x equals the last x, a separate
    // second test would undo the flip at once.
    if (!moveLeft && x <= lastPosX_) {
        moveLeft = true;
    } else if (moveLeft && x >= lastPosX_) {
        moveLeft = false;
    }
    const float speed = Walk(dt);
    Turn(dt);
    ShowSpeed(speed);
    lastPosX_ = x;
}

float Enemy::Walk(float dt) {
    Vec2 velocity = rb_->Velocity();
    // Only x is driven, so falling speed is kept, though it counts in the returned length. At 20
    // per second squared and a dt of 0.02, each step adds 0.4.
    velocity.x += moveLeft ? -acceleration * dt : acceleration * dt;
    // A negative bound in content means the same bound; clamp would need low <= high.
    const float bound = std::fabs(maxSpeed);
    velocity.x = std::clamp(velocity.x, -bound, bound);
    rb_->SetVelocity(velocity);
    return glm::length(velocity);
}

void Enemy::Turn(float dt) {
    if (!avatar.Present()) {
        return;
    }
    // The two facings are half a turn apart, and DeltaAngle maps -180 to 180, so a full about-face
    // goes through increasing yaw both ways.
    const float target = moveLeft ? -90.0f : 90.0f;
    const float yaw = avatar->LocalEulerAngles().y;
    const float turned = MoveTowardsAngle(yaw, target, rotationSpeed * dt);
    avatar->SetLocalEulerAngles(Vec3(0.0f, turned, 0.0f));
}

void Enemy::ShowSpeed(float speed) {
    if (animator.Present() && !Blank(animationSpeedParameter)) {
        animator->SetFloat(animationSpeedParameter, speed);
    }
}

void Enemy::OnTriggerEnter2D(Collider2D& other) {
    if (destroyableByLiquid && OutcomeRules::Carries<Liquid>(OutcomeRules::OtherParty(other))) {
        OutcomeRules::Play(deathByLiquid);
        SetEnabled(false);
    }
}

}  // namespace tf
