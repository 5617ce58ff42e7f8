#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;
class Rig;

// An animated model's parameters (triggers, floats, bools by name), its body position and its IK
// goals. Once per frame in which game time moves, in the animation slot, the animator poses the
// Rig on its object (if any), then runs an IK pass: OnAnimatorIK(0) on the enabled behaviours of
// the object, after which the rig takes the body position and the foot goals.
class Animator final : public Behaviour {
public:
    enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

    static const FieldTable& Fields();

    // Playback speed.
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Set and not yet reset. A missing parameter reads as false or 0.
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    Vec3 BodyPosition() const { return bodyPosition_; }
    void SetBodyPosition(Vec3 position) { bodyPosition_ = position; }

    void SetIKPosition(IKGoal goal, Vec3 position);
    Vec3 GetIKPosition(IKGoal goal) const;
    // Weights are clamped to 0..1.
    void SetIKPositionWeight(IKGoal goal, float weight);
    float GetIKPositionWeight(IKGoal goal) const;
    void SetIKRotation(IKGoal goal, Quat rotation);
    Quat GetIKRotation(IKGoal goal) const;
    void SetIKRotationWeight(IKGoal goal, float weight);
    float GetIKRotationWeight(IKGoal goal) const;

    // Joins the engine's IK pass (AnimatorSystem).
    void Awake() override;

    // The enabled Rig on this object, or nullptr.
    Rig* ActiveRig() const;

    // Called by the IK pass before it calls the behaviours: the body position becomes the body
    // bone's animated world position (the object's own without a rig) and every IK goal's
    // weights drop to 0, so only goals set in this pass count. Positions and rotations stay.
    void BeginIKPass();

private:
    struct Goal {
        Vec3 position{0.0f};
        float positionWeight = 0.0f;
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float rotationWeight = 0.0f;
    };

    Goal& GoalOf(IKGoal goal) { return goals_.at(static_cast<std::size_t>(goal)); }
    const Goal& GoalOf(IKGoal goal) const { return goals_.at(static_cast<std::size_t>(goal)); }

    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    Vec3 bodyPosition_{0.0f};
    std::array<Goal, 4> goals_{};
};

}  // namespace tf
