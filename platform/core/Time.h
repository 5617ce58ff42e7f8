#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    // Named holds stop scaled time as a time scale of 0 would, without touching the time scale,
    // so that whoever writes the scale cannot undo them and they cannot undo it. Holding a
    // name twice holds it once. A hold taken or let go counts from the next frame on.
    void Hold(std::string_view name);
    void Release(std::string_view name);
    bool Held(std::string_view name) const;
    bool AnyHeld() const { return !holds_.empty(); }
    // The scale a frame starting now runs at: the time scale, or 0 while anything is held.
    float FrameScale() const { return AnyHeld() ? 0.0f : timeScale_; }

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
    std::vector<std::string> holds_;
};

}  // namespace tf
