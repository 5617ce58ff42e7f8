#pragma once

namespace tf {

// The frame clock, in seconds. Scaled time stops while the time scale is 0; unscaled time is the
// real (or, when stepped, the given) time and never stops.
class Time {
public:
    static constexpr double FixedStep = 0.02;
    // Longest scaled frame a real-clock tick may take, so a stall cannot snowball physics steps.
    static constexpr double MaximumDelta = 1.0 / 3.0;

    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Scaled length of this frame; during a physics step, the fixed step (scaled).
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float FixedDeltaTime() const { return static_cast<float>(FixedStep); }
    // Number of the current frame, from 1.
    long FrameCount() const { return frameCount_; }
    // Number of physics steps taken so far.
    long FixedStepCount() const { return fixedStepCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    float TimeScale() const { return timeScale_; }
    // 0 freezes scaled time, physics steps and scaled waits. Negative scales are refused.
    void SetTimeScale(float scale);

private:
    friend class Engine;

    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double scaledDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double accumulator_ = 0.0;
    long frameCount_ = 0;
    long fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace tf
