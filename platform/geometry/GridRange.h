#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry/GridPoint.h"

namespace tf {

// The square of grid points a geometry step can take: both coordinates within +-max. Each step
// checks its input point by point and names the one that is out.
struct GridRange {
    std::int64_t max = 0;
    // The step, first in its messages: "triangulation".
    const char* step = "";

    bool Holds(GridPoint point) const {
        return point.X <= max && point.X >= -max && point.Y <= max && point.Y >= -max;
    }

    // Throws std::out_of_range: "<step>: <what> (x, y) is outside the grid range".
    [[noreturn]] void ThrowOutside(const std::string& what, GridPoint point) const;
};

}  // namespace tf
