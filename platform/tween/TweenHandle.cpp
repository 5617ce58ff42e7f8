/*
 * Forwards each handle call to the tween system, provided that system still exists. Owner makes
 * that check for every call: queries fall back to false or 0, and orders go through Tell, which
 * drops them. Whether the slot still holds this tween is left to the system, which gets the whole
 * handle.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenSystem.h"

namespace tf {

TweenHandle::TweenHandle(TweenSystem& system, std::shared_ptr<const Lifetime> life,
                         std::uint32_t slot, std::uint32_t generation)
    : system_(&system), life_(std::move(life)), slot_(slot), generation_(generation) {}

TweenSystem* TweenHandle::Owner() const {
    // system_ is a raw pointer and may dangle, so life_ decides first; a default handle has a null
    // life_.
    return life_ != nullptr && life_->alive ? system_ : nullptr;
}

bool TweenHandle::IsActive() const {
    TweenSystem* system = Owner();
    return system != nullptr && system->IsActive(*this);
}

bool TweenHandle::IsPlaying() const {
    TweenSystem* system = Owner();
    return system != nullptr && system->IsPlaying(*this);
}

double TweenHandle::Elapsed() const {
    TweenSystem* system = Owner();
    return system != nullptr ? system->Elapsed(*this) : 0.0;
}

void TweenHandle::Pause() const {
    Tell(&TweenSystem::Pause);
}

void TweenHandle::Resume() const {
    Tell(&TweenSystem::Resume);
}

void TweenHandle::Kill() const {
    Tell(&TweenSystem::Kill);
}

void TweenHandle::Complete() const {
    Tell(&TweenSystem::Complete);
}

void TweenHandle::Tell(void (TweenSystem::*order)(const TweenHandle&)) const {
    if (TweenSystem* system = Owner()) {
        (system->*order)(*this);
    }
}

}  // namespace tf
