#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace tf {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(&engine) {}

void AnimatorSystem::Add(Animator& animator) {
    const Ref<Animator> added(animator);
    if (std::find(animators_.begin(), animators_.end(), added) == animators_.end()) {
        animators_.push_back(added);
    }
}

std::vector<Animator*> AnimatorSystem::Animators() const {
    std::vector<Animator*> present;
    for (const Ref<Animator>& animator : animators_) {
        if (Animator* live = animator.Get()) {
            present.push_back(live);
        }
    }
    return present;
}

void AnimatorSystem::Animation() {
    std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator.Present(); });
    // A copy: an IK callback may wake new animators.
    const std::vector<Ref<Animator>> snapshot = animators_;
    for (const Ref<Animator>& animator : snapshot) {
        if (Animator* live = animator.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            RunIK(*live);
        }
    }
}

void AnimatorSystem::RunIK(Animator& animator) {
    animator.BeginIKPass();
    const std::vector<Behaviour*> behaviours = animator.Object().FindComponents<Behaviour>();
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsAlive() && behaviour->Started() && behaviour->IsActiveAndEnabled()) {
            Guarded(behaviour, "OnAnimatorIK", [&] { behaviour->OnAnimatorIK(0); });
        }
    }
}

}  // namespace tf
