#pragma once

#include <chrono>
#include <optional>

namespace tf {

// How long each frame of a run is: fixed frames headless, as many as the time limit holds; in a
// window the real time since the frame before.
class FramePacer {
public:
    static constexpr double FixedFrame = 1.0 / 60.0;

    // The least real time a frame takes: it keeps a window without vsync from spinning; headless
    // runs go as fast as they can.
    static std::chrono::microseconds ShortestFrame(bool window);

    // Counts from here: no fixed frame run yet, and the first real frame one fixed frame long.
    void Restart();
    // The next headless frame's length; nullopt once the frames of `maxTime` game seconds have
    // all run.
    std::optional<double> NextFixed(double maxTime);
    // Real seconds since the frame before, held between 0 and the engine's longest frame.
    double NextReal();

private:
    long fixedFrames_ = 0;
    std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace tf
