/*
 * Hands out frame lengths from either a counter of fixed frames or a steady clock, both reset by
 * Restart.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace tf {

std::chrono::microseconds FramePacer::ShortestFrame(bool window) {
    return std::chrono::microseconds(window ? 1'000'000 / 120 : 0);
}

void FramePacer::Restart() {
    fixedFrames_ = 0;
    lastFrame_ = std::chrono::steady_clock::now() - std::chrono::microseconds(1'000'000 / 60);
}

std::optional<double> FramePacer::NextFixed(double maxTime) {
    // 60 s gives 3600 frames and 0.02 s rounds up to 2; the small subtraction keeps floating-point
    // error from adding a frame to a whole count.
    const auto frames = static_cast<long>(std::ceil(maxTime / FixedFrame - 1e-6));
    if (fixedFrames_ >= frames) {
        return std::nullopt;
    }
    ++fixedFrames_;
    return FixedFrame;
}

double FramePacer::NextReal() {
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(real, 0.0, Time::MaximumDelta);
}

}  // namespace tf
