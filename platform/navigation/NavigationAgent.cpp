/*
 * Keeps an agent's position, target and stopped state, and passes changes on to the engine's
 * shared crowd while the agent holds a slot there. Until Awake has found the crowd, every call
 * works on the agent's own fields alone. Setters store first and then hand over the agent itself,
 * as the crowd calls take no other argument.
 */
#include "platform/navigation/NavigationAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/navigation/NavigationCrowd.h"

namespace tf {

const FieldTable& NavigationAgent::Fields() {
    static const FieldTable table = FieldTable::Of<NavigationAgent>(
        Field("speed", &NavigationAgent::speed),
        Field("acceleration", &NavigationAgent::acceleration),
        Field("radius", &NavigationAgent::radius), Field("height", &NavigationAgent::height),
        Field("stoppingDistance", &NavigationAgent::stoppingDistance));
    return table;
}

NavigationAgent::~NavigationAgent() {
    // Leave can already have run from OnDisable or OnDestroy, so it must accept an agent that is
    // out of the crowd.
    if (crowd_ != nullptr) {
        crowd_->Leave(*this);
    }
}

void NavigationAgent::Awake() {
    crowd_ = &GetEngine().System<NavigationCrowd>();
    position_ = GetTransform().Position();
}

void NavigationAgent::OnEnable() {
    if (crowd_ != nullptr) {
        crowd_->Join(*this);
    }
}

void NavigationAgent::OnDisable() {
    if (crowd_ != nullptr) {
        crowd_->Leave(*this);
    }
}

void NavigationAgent::OnDestroy() {
    if (crowd_ != nullptr) {
        crowd_->Leave(*this);
    }
}

Vec3 NavigationAgent::SimulatedPosition() const {
    // Slot 0 is a valid slot; only a negative one falls back to the stored position.
    return crowd_ != nullptr && slot_ >= 0 ? crowd_->PositionOf(*this) : position_;
}

void NavigationAgent::SetSimulatedPosition(const Vec3& position) {
    position_ = position;
    if (crowd_ != nullptr && slot_ >= 0) {
        crowd_->Seat(*this);
    }
}

void NavigationAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) {
        return;
    }
    stopped_ = stopped;
    if (crowd_ != nullptr && slot_ >= 0) {
        crowd_->Steer(*this);
    }
}

bool NavigationAgent::RequestPath(const Vec3& target) {
    target_ = target;
    hasTarget_ = true;
    // Outside the crowd this returns false, yet the target stays stored.
    return crowd_ != nullptr && slot_ >= 0 ? crowd_->Steer(*this) : false;
}

bool NavigationAgent::OnMesh() const {
    return crowd_ != nullptr && slot_ >= 0 && crowd_->Seated(*this);
}

}  // namespace tf
