#pragma once

#include <cmath>
#include <cstdint>

#include "bench/DigWorkload.h"
#include "platform/geometry/GridPoint.h"

namespace tf::bench {

// World to grid as the ground does it for a ground at the origin: product in floats, truncated
// toward zero.
inline GridPoint DigGridPoint(DigPoint p) {
    constexpr auto scale = static_cast<float>(Resolution);
    return {static_cast<std::int64_t>(p.x * scale), static_cast<std::int64_t>(p.y * scale)};
}

// The circle a press or drag step cuts, point for point as the ground cuts it.
inline Ring DigCircle(DigPoint centre) {
    Ring ring;
    const float step = 6.2831855f / static_cast<float>(DigSides);
    float angle = 0.0f;
    for (int i = 0; i < DigSides; ++i) {
        ring.push_back(DigGridPoint(
            {centre.x + std::cos(angle) * DigRadius, centre.y + std::sin(angle) * DigRadius}));
        angle += step;
    }
    return ring;
}

// The band a drag step cuts back to the previous point, point for point as the ground cuts it.
inline Ring DigBand(DigPoint from, DigPoint to) {
    DigPoint n{from.y - to.y, to.x - from.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    n = length > 0.00001f ? DigPoint{n.x / length * DigRadius, n.y / length * DigRadius}
                          : DigPoint{0.0f, 0.0f};
    return {DigGridPoint({from.x - n.x, from.y - n.y}), DigGridPoint({to.x - n.x, to.y - n.y}),
            DigGridPoint({to.x + n.x, to.y + n.y}), DigGridPoint({from.x + n.x, from.y + n.y})};
}

}  // namespace tf::bench
