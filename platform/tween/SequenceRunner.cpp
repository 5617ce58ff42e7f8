#include "platform/tween/SequenceRunner.h"

#include <algorithm>

namespace tf {

SequenceRunner::SequenceRunner(const TweenSequence& sequence)
    : TweenRunner(sequence.Settings(), sequence.Period()) {
    double start = 0.0;
    for (const Tween& tween : sequence.Steps()) {
        const double end = start + tween.Span();
        steps_.push_back(Step{std::make_unique<SingleTweenRunner>(tween), start, end});
        start = end;
    }
}

bool SequenceRunner::TargetsPresent() const {
    return TweenRunner::TargetsPresent() &&
           std::all_of(steps_.begin(), steps_.end(),
                       [](const Step& step) { return step.runner->TargetsPresent(); });
}

void SequenceRunner::Seek(const LoopPosition& position) {
    if (!position.started) {
        return;
    }
    if (leg_ < 0) {
        leg_ = 0;
        at_ = 0.0;
    }
    if (leg_ < position.leg) {
        MoveTo(LegEnd(leg_));
        EnterNextLeg(position.leg);
    }
    if (!Failed()) {
        const double period = Clock().Period();
        MoveTo(position.backward ? period - position.legTime : position.legTime);
    }
}

double SequenceRunner::LegEnd(long long leg) const {
    return Clock().Backward(leg) ? 0.0 : Clock().Period();
}

void SequenceRunner::EnterNextLeg(long long targetLeg) {
    // Every step has played at least once, so whole legs in between change nothing that the
    // move from here to the target position does not set again: a long frame skips them (and
    // the on-complete calls of their steps).
    leg_ = std::max(leg_, targetLeg - 1) + 1;
    if (Clock().Type() == LoopType::Restart) {
        Rewind();
        at_ = 0.0;
    }
}

void SequenceRunner::MoveTo(double at) {
    if (at >= at_) {
        Forward(at_, at);
    } else {
        Backward(at_, at);
    }
    at_ = at;
}

void SequenceRunner::Forward(double from, double to) {
    for (Step& step : steps_) {
        if (step.end < from) {
            continue;
        }
        if (step.start > to || !Play(step, to)) {
            return;
        }
    }
}

void SequenceRunner::Backward(double from, double to) {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        if (step->start > from) {
            continue;
        }
        if (step->end < to || !Play(*step, to)) {
            return;
        }
    }
}

void SequenceRunner::Rewind() {
    // Last step first, so the first step's start state is what remains.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        if (step->runner->Started() && !Play(*step, step->start)) {
            return;
        }
    }
}

bool SequenceRunner::Play(Step& step, double at) {
    step.runner->Goto(std::clamp(at - step.start, 0.0, step.end - step.start));
    if (step.runner->Failed()) {
        MarkFailed();
    }
    return !Failed();
}

}  // namespace tf
