/*
 * Forwards each handle call to the tween system that issued the handle, as long as that system
 * still exists. The system matches slot and generation itself, so an outdated handle gets the same
 * answer as an empty one: false, 0 or no action.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenSystem.h"

namespace tf {

TweenHandle::TweenHandle(TweenSystem& system, std::shared_ptr<const Lifetime> life,
                         std::uint32_t slot, std::uint32_t generation)
    : system_(&system), life_(std::move(life)), slot_(slot), generation_(generation) {}

TweenSystem* TweenHandle::Owner() const {
    // system_ may dangle once the system is destroyed. The shared token outlives it, and the
    // system's destructor clears alive, so the flag must be read before the pointer is used.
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
    if (TweenSystem* system = Owner()) {
        system->Pause(*this);
    }
}

void TweenHandle::Resume() const {
    if (TweenSystem* system = Owner()) {
        system->Resume(*this);
    }
}

void TweenHandle::Kill() const {
    if (TweenSystem* system = Owner()) {
        system->Kill(*this);
    }
}

void TweenHandle::Complete() const {
    if (TweenSystem* system = Owner()) {
        system->Complete(*this);
    }
}

}  // namespace tf
