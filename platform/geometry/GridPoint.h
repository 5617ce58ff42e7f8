#pragma once

#include <cstdint>
#include <vector>

namespace tf {

// A point of the ground grid in grid units (1/resolution world units), relative to the ground's
// origin.
struct GridPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// A closed outline: the last point joins the first, which is not repeated. Either orientation.
using Ring = std::vector<GridPoint>;

// Rings read by the even-odd rule: ground is where a point lies strictly inside an odd number of
// them. Outer boundaries and hole boundaries come in no particular order.
using RingSet = std::vector<Ring>;

}  // namespace tf
