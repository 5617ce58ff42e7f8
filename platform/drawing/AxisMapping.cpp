#include "platform/drawing/AxisMapping.h"

#include <cmath>

namespace tf {
namespace {

// Off by less than this, in tiles, counts as on the mapping.
constexpr float Slack = 1e-3f;

// The line through the points farthest apart along one axis, or false when they are too close.
bool FitAxis(std::span<const Vec2> devices, std::span<const Vec2> uvs, int axis, float& scale,
             float& offset) {
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t i = 1; i < devices.size(); ++i) {
        low = devices[i][axis] < devices[low][axis] ? i : low;
        high = devices[i][axis] > devices[high][axis] ? i : high;
    }
    const float span = devices[high][axis] - devices[low][axis];
    if (!(span > 1.0f)) {
        return false;
    }
    scale = (uvs[high][axis] - uvs[low][axis]) / span;
    offset = uvs[low][axis] - scale * devices[low][axis];
    return std::isfinite(scale) && std::isfinite(offset) && scale != 0.0f;
}

}  // namespace

std::optional<AxisMapping> AxisMapping::Fit(std::span<const Vec2> devices,
                                            std::span<const Vec2> uvs) {
    if (devices.size() < 3 || devices.size() != uvs.size()) {
        return std::nullopt;
    }
    AxisMapping mapping;
    if (!FitAxis(devices, uvs, 0, mapping.scale.x, mapping.offset.x) ||
        !FitAxis(devices, uvs, 1, mapping.scale.y, mapping.offset.y)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const Vec2 off = glm::abs(mapping.At(devices[i]) - uvs[i]);
        if (off.x > Slack || off.y > Slack) {
            return std::nullopt;
        }
    }
    return mapping;
}

}  // namespace tf
