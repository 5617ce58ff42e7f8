#include "app/ReplayClock.h"

#include "platform/core/Time.h"

namespace tf {

void ReplayClock::NoteFirstStart(double gameStartTime, const Time& time) {
    if (!zero_) {
        // Scaled and unscaled time part once the game has been paused or held.
        zero_ = gameStartTime + (time.UnscaledTime() - time.ScaledTime());
    }
}

double ReplayClock::Upcoming(const Time& time, double dt) {
    if (!zero_) {
        return 0.0;
    }
    return time.UnscaledTime() + dt - *zero_;
}

}  // namespace tf
