#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;
class NavigationCrowd;

// A walker on the navigation mesh. Its simulated position follows its path by its own speed
// and acceleration in the crowd of its engine (NavigationCrowd), at every physics step; it never
// moves or turns its object: a component that steers a body reads the simulated position and
// may set it. Until there is a mesh it waits where it was put, and it is seated again on every
// new mesh, its path asked for afresh.
class NavigationAgent final : public Behaviour {
public:
    NavigationAgent() = default;
    ~NavigationAgent() override;
    NavigationAgent(const NavigationAgent&) = delete;
    NavigationAgent& operator=(const NavigationAgent&) = delete;

    static const FieldTable& Fields();

    // World units per second, and per second squared, along the path.
    float speed = 3.5f;
    float acceleration = 8.0f;
    // World units.
    float radius = 0.3f;
    float height = 0.8f;
    // How near to its target it counts as there; read by the steering component.
    float stoppingDistance = 0.0f;

    // The point the agent has reached on its path; its object's position until first enabled.
    Vec3 SimulatedPosition() const;
    // Puts the agent at the mesh point nearest to `position` (the path is asked for again);
    // off the mesh it waits there until it is seated.
    void SetSimulatedPosition(const Vec3& position);
    // Stopped, the agent stands and asks for no path; cleared, it goes on to its target.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // Asks for a path to the mesh point nearest to `target`. False when no mesh point is near
    // it; the target is kept and asked for again on the next mesh.
    bool RequestPath(const Vec3& target);
    bool HasPathTarget() const { return hasTarget_; }
    Vec3 PathTarget() const { return target_; }
    // Whether the agent stands on the current mesh.
    bool OnMesh() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationCrowd;

    NavigationCrowd* crowd_ = nullptr;
    // The agent's slot in the crowd; -1 while it is out of it.
    int slot_ = -1;
    Vec3 position_{0.0f};
    Vec3 target_{0.0f};
    bool hasTarget_ = false;
    bool stopped_ = false;
};

}  // namespace tf
