#pragma once

#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"

namespace tf {

// The recipe for tweens played one after another. Its loops, start delay, link and on-complete
// work as a single tween's do; one leg (its period) is the sum of its steps' spans.
class TweenSequence : public TweenOptions<TweenSequence> {
public:
    // Adds a step after the last one. A step may loop, but not endlessly; its start delay
    // counts as part of it, its clock is the sequence's, and its link, once gone, kills the
    // whole sequence.
    TweenSequence& Append(Tween step);
    TweenSequence& AppendIdleInterval(float seconds);

    // Seconds of one leg.
    double Period() const { return period_; }
    // Start delay plus every loop; infinite for endless loops.
    double Span() const;
    const std::vector<Tween>& Steps() const { return steps_; }

private:
    std::vector<Tween> steps_;
    double period_ = 0.0;
};

}  // namespace tf
