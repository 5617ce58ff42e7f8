#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tf {

class Animator;
class Engine;

// The IK pass, in the frame loop's animation slot (after Update and the tweens, before
// LateUpdate): for each active, enabled animator, in the order they woke, BeginIKPass and then
// OnAnimatorIK(0) on every started, enabled behaviour of the animator's object that is still
// active, each call guarded. engine.System<AnimatorSystem>().
class AnimatorSystem final : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine);

    void Add(Animator& animator);
    // Animators still present, in the order they were added.
    std::vector<Animator*> Animators() const;

    void Animation() override;
    // Runs the IK pass of one animator now.
    void RunIK(Animator& animator);

private:
    Engine* engine_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace tf
