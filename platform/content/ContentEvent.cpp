#include "platform/content/ContentEvent.h"

#include "platform/core/Component.h"

namespace tf {

void ContentEvent::Invoke() const {
    // By index, with copies: a listener may add listeners while this runs.
    const std::size_t wiredCount = wired_.size();
    const std::size_t addedCount = added_.size();
    for (std::size_t i = 0; i < wiredCount && i < wired_.size(); ++i) {
        const Ref<Component> target = wired_[i].bound;
        const auto call = wired_[i].call;
        if (target.Present() && call) {
            call(*target);
        }
    }
    for (std::size_t i = 0; i < addedCount && i < added_.size(); ++i) {
        const auto listener = added_[i];
        if (listener) {
            listener();
        }
    }
}

}  // namespace tf
