/*
 * Computes the leg, the time within it and the direction from the given time alone, so times may
 * be asked for in any order.
 */
#include "platform/tween/LoopClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {
namespace {

// Keeps the leg count of a tiny period over a long time inside a long long.
constexpr double MaximumLeg = 1e15;

}  // namespace

LoopClock::LoopClock(double startDelay, double period, int loops, LoopType type)
    : startDelay_(startDelay), period_(std::max(period, 0.0)), loops_(loops), type_(type) {}

double LoopClock::Span() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return startDelay_ + period_ * loops_;
}

LoopPosition LoopClock::Locate(double time) const {
    LoopPosition at;
    const double intoLegs = time - startDelay_;
    if (!(intoLegs + Slack >= 0.0)) {
        return at;
    }
    at.started = true;
    if (!Endless() && intoLegs + Slack >= period_ * loops_) {
        at.finished = true;
        at.leg = loops_ - 1;
        at.legTime = period_;
    } else if (period_ > 0.0) {
        // With no delay and a period of 1, time 1.9999995 plus Slack floors to leg 2; the clamp
        // below then lifts the slightly negative leg time to 0.
        const double leg = std::floor(std::max(intoLegs + Slack, 0.0) / period_);
        at.leg = static_cast<long long>(std::min(leg, MaximumLeg));
        at.legTime = std::clamp(intoLegs - static_cast<double>(at.leg) * period_, 0.0, period_);
    }
    at.backward = Backward(at.leg);
    return at;
}

// During the start delay this yields the end of leg 0, marked as started; finished stays as Locate
// set it.
LoopPosition LoopClock::EndOfLeg(double time) const {
    LoopPosition at = Locate(time);
    at.started = true;
    at.legTime = period_;
    return at;
}

}  // namespace tf
