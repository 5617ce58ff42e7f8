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
    if (frozen_) {
        frozenFor_ += dt;
        return reading_;
    }
    reading_ = time.UnscaledTime() + dt - *zero_ - frozenFor_;
    return reading_;
}

}  // namespace tf
