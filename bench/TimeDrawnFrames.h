#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"

namespace tf::bench {

// Draws the engine's scene into the surface once a benchmark iteration, after one frame that
// warms the caches, and counts the median frame: only the drawing is timed.
inline void TimeDrawnFrames(benchmark::State& state, Engine& engine, OffscreenSurface& surface) {
    DrawingSystem& drawing = engine.System<DrawingSystem>();
    drawing.SetTarget(&surface);
    drawing.DrawFrame();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawing.DrawFrame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    drawing.SetTarget(nullptr);
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
}

}  // namespace tf::bench
