#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

class dtCrowd;

namespace tf {

class Engine;
class NavigationAgent;
class NavigationMesh;

// The navigation mesh of an engine (engine.System<NavigationCrowd>()) and the crowd of agents
// walking it over Detour. The crowd moves every agent's simulated position along its path once
// per physics step, after every FixedUpdate and before the physics worlds step. A new mesh
// replaces the old one whole: every agent is seated on it where it stood, its path asked for
// again.
class NavigationCrowd final : public EngineSystem {
public:
    // The most agents that walk at once; further ones wait off the mesh.
    static constexpr int MaxAgents = 64;

    explicit NavigationCrowd(Engine& engine);
    ~NavigationCrowd() override;
    NavigationCrowd(const NavigationCrowd&) = delete;
    NavigationCrowd& operator=(const NavigationCrowd&) = delete;

    // Before the 3D world (-10), which steps the bodies that follow the agents.
    int Order() const override { return -20; }
    void PhysicsStep(float step) override;
    // Moves the agents by `step` seconds; PhysicsStep calls it, benchmarks may too.
    void Advance(float step);

    // Nullptr takes the mesh away; the agents wait where they stand.
    void SetMesh(std::shared_ptr<const NavigationMesh> mesh);
    const std::shared_ptr<const NavigationMesh>& Mesh() const { return mesh_; }

private:
    friend class NavigationAgent;

    void Join(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
    Vec3 PositionOf(const NavigationAgent& agent) const;
    bool Seated(const NavigationAgent& agent) const;
    // Moves the agent to its own position_, onto the mesh.
    void Seat(NavigationAgent& agent);
    // Asks for the agent's path, or stands it still while it is stopped.
    bool Steer(NavigationAgent& agent);
    void Enter(NavigationAgent& agent);
    void Rebuild();

    std::shared_ptr<const NavigationMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavigationAgent*> agents_;
};

}  // namespace tf
