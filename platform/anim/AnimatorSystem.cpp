/*
 * Runs the animators once a frame. Animation drops the references whose animator is gone and, if
 * time moved, hands each active animator to RunIK. There the rig poses its bones first, the
 * behaviours then set goals against that pose, and the rig last bends its legs towards them, so
 * the order of the steps must stay.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace tf {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(&engine) {}

void AnimatorSystem::Add(Animator& animator) {
    const Ref<Animator> added(animator);
    // A second Add of the same animator is ignored; otherwise it would be posed twice a frame and
    // walk at double speed.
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
    const float deltaTime = engine_->GetTime().DeltaTime();
    // Paused: nothing moves, so the models keep the poses they have.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    // Add may grow animators_ during a callback, which would invalidate iterators into it, so the
    // loop walks a copy. An animator added meanwhile waits for the next frame.
    pass_.assign(animators_.begin(), animators_.end());
    for (const Ref<Animator>& animator : pass_) {
        // Checked at its turn, since an earlier animator's callback may have destroyed or disabled
        // this one.
        if (Animator* live = animator.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            RunIK(*live, deltaTime);
        }
    }
    pass_.clear();
}

void AnimatorSystem::RunIK(Animator& animator, float deltaTime) {
    Rig* rig = animator.ActiveRig();
    if (rig != nullptr) {
        Guarded(rig, "Pose", [&] { rig->Pose(animator, deltaTime); });
    }
    // Must stand between the pose and the callbacks: any later and it would wipe the weights they
    // set.
    animator.BeginIKPass();
    CallIK(animator.Object());
    // The rig may have gone in a callback; look it up again.
    rig = animator.IsAlive() ? animator.ActiveRig() : nullptr;
    if (rig != nullptr) {
        Guarded(rig, "ApplyIK", [&] { rig->ApplyIK(animator); });
    }
}

void AnimatorSystem::CallIK(SceneObject& object) {
    // By index: a callback may add components, which are not started yet and so are skipped.
    const std::size_t count = object.Components().size();
    // The second bound stops the loop from running off the end if a callback removes components.
    for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.Components()[i].get());
        if (behaviour != nullptr && behaviour->IsAlive() && behaviour->Started() &&
            behaviour->IsActiveAndEnabled()) {
            Guarded(behaviour, "OnAnimatorIK", [&] { behaviour->OnAnimatorIK(0); });
        }
    }
}

}  // namespace tf
