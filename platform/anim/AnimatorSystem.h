#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tf {

class Animator;
class Engine;
class SceneObject;

// The animation slot of the frame loop (after Update and the tweens, before LateUpdate). In a
// frame in which scaled time moves, for each active, enabled animator, in the order they woke:
// its rig is posed, BeginIKPass, OnAnimatorIK(0) on every started, enabled behaviour of the
// animator's object that is still active, then the rig takes the IK; each call guarded. While
// scaled time stands still the rigs hold their poses. Allocates nothing once its lists have
// grown. engine.System<AnimatorSystem>().
class AnimatorSystem final : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine);

    void Add(Animator& animator);
    // Animators still present, in the order they were added.
    std::vector<Animator*> Animators() const;

    void Animation() override;
    // Poses and runs the IK pass of one animator now, `deltaTime` seconds after its last.
    void RunIK(Animator& animator, float deltaTime);

private:
    static void CallIK(SceneObject& object);

    Engine* engine_;
    std::vector<Ref<Animator>> animators_;
    // This frame's animators: an IK callback may wake new ones.
    std::vector<Ref<Animator>> pass_;
};

}  // namespace tf
