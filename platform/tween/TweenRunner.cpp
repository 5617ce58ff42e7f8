/*
 * Takes a tween or sequence to a given time: the clock turns the time into a position, the
 * subclass's Seek writes it out, and Reached updates the finished state. Seek comes first, so the
 * on-complete sees the final values.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/core/Guard.h"

namespace tf {

TweenRunner::TweenRunner(const TweenSettings& settings, double period)
    : clock_(settings.startDelay, period, settings.loops, settings.loopType),
      link_(settings.link),
      // A link to an object that is already gone still counts: the tween dies at once.
      linked_(settings.link.LifeToken() != nullptr),
      onComplete_(settings.onComplete) {}

bool TweenRunner::TargetsPresent() const {
    return !linked_ || link_.Present();
}

void TweenRunner::Goto(double time) {
    const LoopPosition position = clock_.Locate(time);
    Seek(position);
    time_ = time;
    Reached(position);
}

void TweenRunner::Finish() {
    if (!clock_.Endless()) {
        Goto(clock_.Span());
        return;
    }
    // An endless clock has no end time to go to, so the finished position is made by hand and
    // time_ stays as it was.
    Seek(clock_.EndOfLeg(time_));
    LoopPosition end;
    end.finished = true;
    Reached(end);
}

void TweenRunner::Reached(const LoopPosition& position) {
    if (!position.finished) {
        // Moving back before the end re-arms the on-complete for the next time the end is reached.
        finished_ = false;
        return;
    }
    if (finished_ || failed_) {
        return;
    }
    finished_ = true;
    if (onComplete_) {
        Guarded(nullptr, "tween on-complete", [&] { onComplete_(); });
    }
}

}  // namespace tf
