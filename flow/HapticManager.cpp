#include "flow/HapticManager.h"

#include "platform/device/Haptics.h"

namespace tf {

std::optional<HapticManager::Clock::time_point> HapticManager::nextTriggerTime_;

bool HapticManager::TestAndSetNextTriggerTime() {
    const Clock::time_point now = Clock::now();
    if (!nextTriggerTime_) {
        nextTriggerTime_ = now;
    }
    // A wall clock set back (time zone, clock sync) must not block ticks for hours.
    const bool reserved = now < *nextTriggerTime_;
    if (reserved && *nextTriggerTime_ - now <= ConsecutiveTriggersInterval) {
        return false;
    }
    nextTriggerTime_ = now + ConsecutiveTriggersInterval;
    return true;
}

void HapticManager::OnGameStart() {
    if (TestAndSetNextTriggerTime()) {
        Haptics::SelectionTick();
    }
}

}  // namespace tf
