#pragma once

#include <chrono>
#include <optional>

namespace tf {

// Throttles haptic ticks to at most one per 20 milliseconds of wall-clock time.
class HapticManager {
public:
    HapticManager() = delete;

    static constexpr std::chrono::milliseconds ConsecutiveTriggersInterval{20};

    // True when a tick is allowed now; it then reserves the next 20 milliseconds.
    static bool TestAndSetNextTriggerTime();
    // One light selection tick, when allowed.
    static void OnGameStart();

private:
    using Clock = std::chrono::system_clock;

    // Set to now on first use, so the first tick is always allowed.
    static std::optional<Clock::time_point> nextTriggerTime_;
};

}  // namespace tf
