#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

namespace tf {

// Plays one tween: reads the start value when its start delay is over, then writes the eased
// value between start and end for every leg.
class SingleTweenRunner final : public TweenRunner {
public:
    explicit SingleTweenRunner(Tween tween);

    // The start value has been read.
    bool Started() const { return started_; }
    bool TargetsPresent() const override;

protected:
    void Seek(const LoopPosition& position) override;

private:
    void ReadStart();
    void ReadStartFloat();
    void ReadStartLookAt(const Transform& transform);
    void Apply(float progress);
    template <class F>
    void CallGame(const char* hook, F&& call);

    Tween tween_;
    bool started_ = false;
    float fromValue_ = 0.0f;
    float toValue_ = 0.0f;
    Vec3 fromPoint_{0.0f};
    Vec3 toPoint_{0.0f};
    Quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat toRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tf
