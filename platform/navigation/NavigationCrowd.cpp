/*
 * Runs Detour's crowd simulation for the joined agents on the mesh that was set last. The agent
 * list outlives any one Detour crowd: an agent stays listed without a mesh, and its slot is -1
 * whenever it has no walker. Rebuild discards the crowd with all its slots and enters the listed
 * agents again, so their positions must be saved before it runs. Entering an agent seats it, and
 * seating steers it towards the target it has kept.
 */
#include "platform/navigation/NavigationCrowd.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/navigation/internal/RecastHooks.h"

namespace tf {
namespace {

// The widest agent the crowd plans for, world units.
constexpr float MaxAgentRadius = 1.0f;

// A value the crowd can take: finite and within [low, high]; `fallback` for anything else, so
// a tuned value never reaches one of Detour's assertions.
float Sane(float value, float low, float high, float fallback) {
    // std::clamp would let a NaN through, hence the test first. A speed of -2 becomes 0, while a
    // NaN speed becomes 3.5.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// How far from the mesh a point may lie and still be taken to its nearest mesh point.
Vec3 Reach(const NavigationAgent& agent) {
    // The default agent, radius 0.3 and height 0.8, reaches 1.0 across and 1.6 in height.
    const float across = Sane(agent.radius, 0.01f, MaxAgentRadius, 0.3f) + 0.7f;
    return Vec3(across, Sane(agent.height, 0.01f, 100.0f, 0.8f) * 2.0f, across);
}

dtCrowdAgentParams ParamsOf(const NavigationAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = Sane(agent.radius, 0.01f, MaxAgentRadius, 0.3f);
    params.height = Sane(agent.height, 0.01f, 100.0f, 0.8f);
    params.maxAcceleration = Sane(agent.acceleration, 0.0f, 1.0e4f, 8.0f);
    params.maxSpeed = Sane(agent.speed, 0.0f, 1.0e3f, 3.5f);
    // Both ranges grow with the agent: a radius of 0.3 looks 3.6 units around for neighbours and
    // shortens its path over up to 9.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2.0f;
    return params;
}

bool Usable(const Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

NavigationCrowd::NavigationCrowd(Engine& engine) {
    (void)engine;
    RecastHooks::Install();
}

NavigationCrowd::~NavigationCrowd() {
    // Agents may outlive the crowd; with the pointer cleared, their destructors no longer call
    // Leave on it.
    for (NavigationAgent* agent : agents_) {
        agent->slot_ = -1;
        agent->crowd_ = nullptr;
    }
    dtFreeCrowd(crowd_);
}

void NavigationCrowd::PhysicsStep(float step) {
    Advance(step);
}

void NavigationCrowd::Advance(float step) {
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (crowd_ == nullptr || !(step > 0.0f)) {
        return;
    }
    for (NavigationAgent* agent : agents_) {
        if (agent->slot_ >= 0) {
            // Read anew at every step, so a changed speed, radius or other public field takes
            // effect without a call.
            const dtCrowdAgentParams params = ParamsOf(*agent);
            crowd_->updateAgentParameters(agent->slot_, &params);
        }
    }
    crowd_->update(step, nullptr);
}

void NavigationCrowd::SetMesh(std::shared_ptr<const NavigationMesh> mesh) {
    // Must come before Rebuild, which frees the walkers that hold the current positions.
    for (NavigationAgent* agent : agents_) {
        agent->position_ = PositionOf(*agent);
    }
    mesh_ = std::move(mesh);
    Rebuild();
}

void NavigationCrowd::Rebuild() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    for (NavigationAgent* agent : agents_) {
        agent->slot_ = -1;
    }
    if (!mesh_) {
        return;
    }
    crowd_ = dtAllocCrowd();
    // If this fails the agents stay listed without slots and report their stored positions until
    // the next mesh.
    if (crowd_ == nullptr || !crowd_->init(MaxAgents, MaxAgentRadius, &mesh_->Detour())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    for (NavigationAgent* agent : agents_) {
        Enter(*agent);
    }
}

void NavigationCrowd::Join(NavigationAgent& agent) {
    // A second entry would take another slot and lose track of the first one.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
        Enter(agent);
    }
}

void NavigationCrowd::Leave(NavigationAgent& agent) {
    const auto at = std::find(agents_.begin(), agents_.end(), &agent);
    if (at == agents_.end()) {
        return;
    }
    // Read while the slot is still valid; an agent that joins again starts from here.
    agent.position_ = PositionOf(agent);
    if (crowd_ != nullptr && agent.slot_ >= 0) {
        crowd_->removeAgent(agent.slot_);
    }
    agent.slot_ = -1;
    agents_.erase(at);
}

void NavigationCrowd::Enter(NavigationAgent& agent) {
    if (crowd_ == nullptr || !Usable(agent.position_)) {
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    const float at[3] = {agent.position_.x, agent.position_.y, agent.position_.z};
    // Gives -1 when the crowd is full. The agent then stays listed and gets another chance at the
    // next Rebuild.
    agent.slot_ = crowd_->addAgent(at, &params);
    if (agent.slot_ >= 0) {
        Seat(agent);
    }
}

Vec3 NavigationCrowd::PositionOf(const NavigationAgent& agent) const {
    if (crowd_ == nullptr || agent.slot_ < 0) {
        return agent.position_;
    }
    const float* p = crowd_->getAgent(agent.slot_)->npos;
    return Vec3(p[0], p[1], p[2]);
}

bool NavigationCrowd::Seated(const NavigationAgent& agent) const {
    return crowd_ != nullptr && agent.slot_ >= 0 &&
           crowd_->getAgent(agent.slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Needs a valid slot, which also means that the crowd and its mesh exist, as slots are handed out
// only then. A position that is not finite leaves the walker untouched.
void NavigationCrowd::Seat(NavigationAgent& agent) {
    if (!Usable(agent.position_)) {
        return;
    }
    const std::optional<Vec3> onMesh = mesh_->Nearest(agent.position_, Reach(agent));
    dtCrowdAgent* walker = crowd_->getEditableAgent(agent.slot_);
    if (!onMesh) {
        // Off the mesh: it waits where it was put, seated again at the next position it is given.
        dtVset(walker->npos, agent.position_.x, agent.position_.y, agent.position_.z);
        walker->corridor.reset(0, walker->npos);
        walker->state = DT_CROWDAGENT_STATE_INVALID;
        return;
    }
    const dtQueryFilter* filter = crowd_->getFilter(walker->params.queryFilterType);
    const float centre[3] = {onMesh->x, onMesh->y, onMesh->z};
    const float extents[3] = {0.1f, 0.1f, 0.1f};
    // Nearest gives a point but no polygon, so a second search in a small box around that point
    // finds the reference the corridor needs.
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->Query().findNearestPoly(centre, extents, filter, &ref, nearest);
    dtVcopy(walker->npos, centre);
    walker->corridor.reset(ref, centre);
    // Clears what the walker knew at its old place; kept velocities or neighbours would push it on
    // from the new one.
    walker->boundary.reset();
    walker->partial = false;
    walker->topologyOptTime = 0.0f;
    walker->targetReplanTime = 0.0f;
    walker->nneis = 0;
    dtVset(walker->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(walker->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(walker->vel, 0.0f, 0.0f, 0.0f);
    walker->state = ref != 0 ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    Steer(agent);
}

bool NavigationCrowd::Steer(NavigationAgent& agent) {
    if (crowd_ == nullptr || agent.slot_ < 0 || !mesh_) {
        return false;
    }
    // Dropped before any check, so each early return below leaves the walker without a move
    // target.
    crowd_->resetMoveTarget(agent.slot_);
    if (!agent.hasTarget_ || !Usable(agent.target_)) {
        return false;
    }
    const std::optional<Vec3> onMesh = mesh_->Nearest(agent.target_, Reach(agent));
    if (!onMesh) {
        return false;
    }
    // True because the target is within reach of the mesh, though nothing is requested yet;
    // SetStopped(false) comes back here to do so.
    if (agent.stopped_) {
        return true;
    }
    const dtQueryFilter* filter = crowd_->getFilter(0);
    const float centre[3] = {onMesh->x, onMesh->y, onMesh->z};
    const float extents[3] = {0.1f, 0.1f, 0.1f};
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->Query().findNearestPoly(centre, extents, filter, &ref, nearest);
    return ref != 0 && crowd_->requestMoveTarget(agent.slot_, ref, nearest);
}

}  // namespace tf
