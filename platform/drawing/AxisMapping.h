#pragma once

#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace tf {

// Texture coordinates as a function of device position that runs straight along the device's
// axes: u = scale.x * x + offset.x, v = scale.y * y + offset.y. Holds for the ground whenever
// neither it nor the camera is turned (orthographic view, uv = local positions), which lets it
// be drawn row by row from a strip of its texture.
struct AxisMapping {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 At(Vec2 device) const { return scale * device + offset; }

    // The mapping that every vertex follows (to a small fraction of a texture pixel), or
    // nullopt when there is none: turned or perspective views, uv that are not positions.
    static std::optional<AxisMapping> Fit(std::span<const Vec2> devices, std::span<const Vec2> uvs);
};

}  // namespace tf
