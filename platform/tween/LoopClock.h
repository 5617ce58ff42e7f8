#pragma once

#include "platform/tween/TweenSettings.h"

namespace tf {

// Where a tween stands at a moment: which leg, how far into it, and in which direction.
struct LoopPosition {
    // False while the start delay runs.
    bool started = false;
    // The last leg has played out (never for endless loops).
    bool finished = false;
    long long leg = 0;
    // Seconds into the leg, 0..period.
    double legTime = 0.0;
    // The leg plays from the end back to the start (every other leg of a yoyo).
    bool backward = false;
};

// Splits a tween's time since it was played into its start delay and its legs.
class LoopClock {
public:
    // Time this close to a leg's end counts as the end, so summed frame deltas that land a hair
    // short of a round number still finish the leg.
    static constexpr double Slack = 1e-6;

    LoopClock(double startDelay, double period, int loops, LoopType type);

    LoopPosition Locate(double time) const;
    // The position at the end of the leg that holds `time`.
    LoopPosition EndOfLeg(double time) const;

    double Period() const { return period_; }
    bool Endless() const { return loops_ == TweenSettings::Endless; }
    // Start delay plus every leg; infinite for endless loops.
    double Span() const;
    bool Backward(long long leg) const { return type_ == LoopType::Yoyo && leg % 2 == 1; }
    LoopType Type() const { return type_; }

private:
    double startDelay_;
    double period_;
    int loops_;
    LoopType type_;
};

}  // namespace tf
