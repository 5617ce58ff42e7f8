#pragma once

#include <memory>
#include <vector>

#include "platform/tween/SingleTweenRunner.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenSequence.h"

namespace tf {

// Plays a sequence's steps one after another. However far a frame jumps, every step it passes
// is played out in order, so each step reads its start value where the previous one ended.
class SequenceRunner final : public TweenRunner {
public:
    explicit SequenceRunner(const TweenSequence& sequence);

    bool TargetsPresent() const override;

protected:
    void Seek(const LoopPosition& position) override;

private:
    struct Step {
        std::unique_ptr<SingleTweenRunner> runner;
        double start = 0.0;
        double end = 0.0;
    };

    double LegEnd(long long leg) const;
    void EnterNextLeg(long long targetLeg);
    void MoveTo(double at);
    void Forward(double from, double to);
    void Backward(double from, double to);
    void Rewind();
    // False, and the sequence failed, when the step's game code threw.
    bool Play(Step& step, double at);

    std::vector<Step> steps_;
    // The leg and the time on the sequence's own timeline (0..period) last played; no leg yet
    // before the first update past the start delay.
    long long leg_ = -1;
    double at_ = 0.0;
};

}  // namespace tf
