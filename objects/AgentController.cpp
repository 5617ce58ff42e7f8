/*
 * Makes a rigid body chase a navigation agent's simulated position. Update handles the slow part,
 * resynchronising the agent and requesting paths, while FixedUpdate refreshes the target, decides
 * between stopping and moving, and sets velocity and rotation. The agent's stopped flag links the
 * two: FixedUpdate sets or clears it, and Update requests nothing while it is set.
 */
#include "objects/AgentController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/fields/FieldTable.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics3d/RigidBody3D.h"

namespace tf {
namespace {

// Below this squared distance (0.01 units) the body sits on the simulated position.
constexpr float AtAgent = 0.0001f;

float LengthSquared(Vec2 v) {
    return glm::dot(v, v);
}

}  // namespace

const FieldTable& AgentController::Fields() {
    static const FieldTable table = FieldTable::Of<AgentController>(
        Field("maxSpeed", &AgentController::maxSpeed),
        Field("acceleration", &AgentController::acceleration),
        Field("target", &AgentController::target),
        Field("recalcPathPeriod", &AgentController::recalcPathPeriod),
        Field("agent", &AgentController::agent), Field("rb", &AgentController::rb));
    return table;
}

// The agent never moves or turns the object itself, so there is nothing of it to switch off.
void AgentController::Awake() {
    // A reference that is already set wins; the search only fills a gap.
    if (!agent.Present()) {
        agent = Ref<NavigationAgent>(Object().FindComponentInDescendants<NavigationAgent>());
    }
    if (!rb.Present()) {
        rb = Ref<RigidBody3D>(Object().FindComponentInDescendants<RigidBody3D>());
    }
    if (!agent.Present() || !rb.Present()) {
        Log::Warning(Where() + " has no NavigationAgent or no RigidBody3D, so it stands still");
    }
}

void AgentController::OnEnable() {
    if (agent.Present()) {
        agent->SetEnabled(true);
    }
    // Zero makes a path request due at the next Update instead of after the rest of an old period.
    nextRecalcTime_ = 0.0f;
}

void AgentController::OnDisable() {
    if (agent.Present() && agent->IsActiveAndEnabled()) {
        agent->SetStopped(true);
        agent->SetEnabled(false);
    }
}

void AgentController::Update() {
    if (!agent.Present() || !rb.Present() || agent->IsStopped()) {
        return;
    }
    const Time& time = GetEngine().GetTime();
    const auto now = static_cast<float>(time.ScaledTime());
    if (now < nextRecalcTime_) {
        return;
    }
    // Predicts the body one physics step ahead, so the agent restarts from where the body is about
    // to be. Only x and z are taken; the agent keeps its own height.
    const Vec3 p = rb->Position() + rb->Velocity() * time.FixedDeltaTime();
    agent->SetSimulatedPosition(Vec3(p.x, agent->SimulatedPosition().y, p.z));
    agent->RequestPath(target);
    // With the default 0.5 the gap falls between 0.45 and 0.55 seconds, so controllers enabled
    // together drift apart instead of all requesting paths in the same frame.
    nextRecalcTime_ = now + recalcPathPeriod * Random::Shared().Range(0.9f, 1.1f);
}

void AgentController::FixedUpdate() {
    if (!agent.Present() || !rb.Present()) {
        return;
    }
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    if (TargetDelegate) {
        target = TargetDelegate();
    }
    const Vec3 p = rb->Position();
    const float stop = agent->stoppingDistance;
    // Height is ignored, and squares are compared to spare a square root.
    if (LengthSquared(Vec2(target.x - p.x, target.z - p.z)) <= stop * stop) {
        if (!agent->IsStopped()) {
            agent->SetStopped(true);
        }
        rb->SetVelocity(Vec3(0.0f));
        return;
    }
    // Must be lifted here, also after OnDisable has set it, or Update would go on skipping path
    // requests.
    if (agent->IsStopped()) {
        agent->SetStopped(false);
    }
    const Vec3 simulated = agent->SimulatedPosition();
    const Vec2 offset(simulated.x - p.x, simulated.z - p.z);
    if (LengthSquared(offset) <= AtAgent) {
        return;
    }
    const Vec3 velocity = rb->Velocity();
    const Vec2 v = Steer(offset, Vec2(velocity.x, velocity.z), dt);
    rb->SetVelocity(Vec3(v.x, velocity.y, v.y));
    Face(p);
}

Vec2 AgentController::Steer(Vec2 offset, Vec2 velocity, float dt) const {
    const float reach = maxSpeed * dt;
    // Full speed while the offset is more than one step away, otherwise just the speed that covers
    // it in this step. With maxSpeed 10 and dt 0.02 the reach is 0.2: an offset of 0.5 gives speed
    // 10, one of 0.1 gives 5.
    const Vec2 wanted = LengthSquared(offset) > reach * reach
                            ? offset / glm::length(offset) * maxSpeed
                            : offset / dt;
    const Vec2 change = wanted - velocity;
    const float most = acceleration * dt;
    // At acceleration 10 and dt 0.02 the velocity may change by 0.2 per step. A zero change also
    // returns here, which keeps the division below away from zero length.
    if (LengthSquared(change) <= most * most) {
        return wanted;
    }
    Vec2 v = velocity + change / glm::length(change) * most;
    // Matters when the body came in faster than maxSpeed, for instance after a collision; the
    // excess is then cut at once, whatever the acceleration limit.
    if (LengthSquared(v) > maxSpeed * maxSpeed) {
        v = v / glm::length(v) * maxSpeed;
    }
    return v;
}

void AgentController::Face(const Vec3& from) {
    const Vec3 facing(target.x - from.x, 0.0f, target.z - from.z);
    // Standing on the target's vertical line there is no way to face.
    if (glm::dot(facing, facing) > 0.0f) {
        rb->SetRotation(Transform::LookRotation(facing));
    }
}

}  // namespace tf
