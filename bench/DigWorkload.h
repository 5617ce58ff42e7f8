#pragma once

#include <cstdint>
#include <random>

namespace tf::bench {

// The digging workload both drag-step benchmarks measure: a 28 x 50 slab at 1024 grid units per
// unit, strokes of a press and eight drag steps, each step up to 0.6 units on each axis
// (reflected at the slab's edges), cutting circles of radius 1 with 30 sides.
inline constexpr float SlabWidth = 28.0f;
inline constexpr float SlabHeight = 50.0f;
inline constexpr int Resolution = 1024;
inline constexpr float DigRadius = 1.0f;
inline constexpr int DigSides = 30;
inline constexpr float MaxMove = 0.6f;
inline constexpr int StepsPerStroke = 8;

// A dig point in world units.
struct DigPoint {
    float x;
    float y;
};

// A seeded finger: presses anywhere on the slab and drags in small random steps.
class Digger {
public:
    explicit Digger(std::uint32_t seed, float width = SlabWidth, float height = SlabHeight)
        : random_(seed), width_(width), height_(height), across_(0.0f, width), up_(0.0f, height) {}

    DigPoint Press() { return {across_(random_), up_(random_)}; }
    DigPoint Drag(DigPoint from) {
        return {Reflect(from.x + move_(random_), width_),
                Reflect(from.y + move_(random_), height_)};
    }

private:
    // Into [0, limit], folding back at the edges.
    static float Reflect(float value, float limit) {
        if (value < 0.0f) {
            return -value;
        }
        return value > limit ? 2.0f * limit - value : value;
    }

    std::mt19937 random_;
    float width_;
    float height_;
    std::uniform_real_distribution<float> across_;
    std::uniform_real_distribution<float> up_;
    std::uniform_real_distribution<float> move_{-MaxMove, MaxMove};
};

}  // namespace tf::bench
