/*
 * Holds an animator's parameters, body position and IK goals, and hands them out by name or by
 * goal. Triggers, floats and bools live in separate maps, so one name can exist in all three.
 * Awake enrols the animator with AnimatorSystem; in its IK pass the rig is posed from the
 * parameters, BeginIKPass resets the goals, behaviours write new ones, and the rig reads them
 * back.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/Rig.h"
#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"

namespace tf {
namespace {

template <class V>
V Find(const std::map<std::string, V, std::less<>>& values, std::string_view name) {
    // The maps' std::less<> lets a string_view be looked up without building a std::string, and a
    // miss inserts nothing.
    const auto found = values.find(name);
    return found == values.end() ? V{} : found->second;
}

template <class V>
void Store(std::map<std::string, V, std::less<>>& values, std::string_view name, V value) {
    // A std::string is built only for a new name; later writes reuse the entry.
    if (auto found = values.find(name); found != values.end()) {
        found->second = value;
    } else {
        values.emplace(std::string(name), value);
    }
}

float Clamp01(float weight) {
    // NaN counts as 0.
    return weight > 0.0f ? std::min(weight, 1.0f) : 0.0f;
}

}  // namespace

const FieldTable& Animator::Fields() {
    static const FieldTable table = FieldTable::Of<Animator>(
        Field::Property<Animator>("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled),
        Field("speed", &Animator::speed));
    return table;
}

void Animator::Awake() {
    GetEngine().System<AnimatorSystem>().Add(*this);
}

Rig* Animator::ActiveRig() const {
    Rig* rig = Object().FindComponent<Rig>();
    return rig != nullptr && rig->Enabled() ? rig : nullptr;
}

void Animator::BeginIKPass() {
    const Rig* rig = ActiveRig();
    // Must run after the rig is posed: it starts from the bob just applied, so Rig::ApplyIK moves
    // the body only if a behaviour has changed this value.
    bodyPosition_ = rig != nullptr ? rig->BodyPosition() : GetTransform().Position();
    for (Goal& goal : goals_) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
}

void Animator::SetTrigger(std::string_view name) {
    Store(triggers_, name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    // Resetting an unknown name adds no entry.
    if (auto found = triggers_.find(name); found != triggers_.end()) {
        found->second = false;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    return Find(triggers_, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    return Find(floats_, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Find(bools_, name);
}

void Animator::SetIKPosition(IKGoal goal, Vec3 position) {
    // Has no effect on the foot unless its weight is also raised after BeginIKPass, which zeroes
    // it.
    GoalOf(goal).position = position;
}

Vec3 Animator::GetIKPosition(IKGoal goal) const {
    return GoalOf(goal).position;
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    GoalOf(goal).positionWeight = Clamp01(weight);
}

float Animator::GetIKPositionWeight(IKGoal goal) const {
    return GoalOf(goal).positionWeight;
}

void Animator::SetIKRotation(IKGoal goal, Quat rotation) {
    GoalOf(goal).rotation = rotation;
}

Quat Animator::GetIKRotation(IKGoal goal) const {
    return GoalOf(goal).rotation;
}

void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    GoalOf(goal).rotationWeight = Clamp01(weight);
}

float Animator::GetIKRotationWeight(IKGoal goal) const {
    return GoalOf(goal).rotationWeight;
}

}  // namespace tf
