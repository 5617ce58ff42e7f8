/*
 * Gathers the steps of a sequence and keeps the length of one leg as a running sum. An endless
 * step has an infinite span and is refused before it can reach that sum.
 */
#include "platform/tween/TweenSequence.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace tf {

TweenSequence& TweenSequence::Append(Tween step) {
    if (step.Settings().loops == TweenSettings::Endless) {
        throw std::invalid_argument("a sequence step cannot loop endlessly");
    }
    // The span must be read before the step is moved from. A step with a delay of 1 and two loops
    // of 3 seconds adds 7.
    period_ += step.Span();
    steps_.push_back(std::move(step));
    return *this;
}

TweenSequence& TweenSequence::AppendIdleInterval(float seconds) {
    return Append(Tween::IdleInterval(seconds));
}

double TweenSequence::Span() const {
    if (settings_.loops == TweenSettings::Endless) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(settings_.startDelay) + period_ * settings_.loops;
}

}  // namespace tf
