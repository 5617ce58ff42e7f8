#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class NavigationAgent;
class RigidBody3D;

// Steers a 3D rigid body after the navigation agent walking ahead of it: every physics step the
// body's horizontal velocity turns towards the agent's simulated position, limited in speed and
// acceleration, and the body faces its target; every recalcPathPeriod (give or take a tenth)
// the agent is pulled back to where the body will be and asked for a new path. Vertical motion
// is left to physics. Within the agent's stopping distance of the target the body stops dead.
class AgentController final : public Behaviour {
public:
    static const FieldTable& Fields();

    // World units per second, and per second squared, horizontally.
    float maxSpeed = 10.0f;
    float acceleration = 10.0f;
    // Where to go; overwritten every physics step while TargetDelegate is set.
    Vec3 target{0.0f};
    // Mean seconds between path requests.
    float recalcPathPeriod = 0.5f;
    // The first of each on the object or its descendants, taken when created.
    Ref<NavigationAgent> agent;
    Ref<RigidBody3D> rb;
    // When set, gives `target` every physics step.
    std::function<Vec3()> TargetDelegate;

    // Game time at or after which the next path is asked for.
    float NextRecalcTime() const { return nextRecalcTime_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // The horizontal velocity the body takes this step, from its current one.
    Vec2 Steer(Vec2 offset, Vec2 velocity, float dt) const;
    void Face(const Vec3& from);

    float nextRecalcTime_ = 0.0f;
};

}  // namespace tf
