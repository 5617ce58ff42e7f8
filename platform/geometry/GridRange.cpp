/*
 * Formats and throws the range error unconditionally; the bounds are not tested here, so callers
 * check with Holds first.
 */
#include "platform/geometry/GridRange.h"

#include <stdexcept>

namespace tf {

void GridRange::ThrowOutside(const std::string& what, GridPoint point) const {
    throw std::out_of_range(std::string(step) + ": " + what + " (" + std::to_string(point.X) +
                            ", " + std::to_string(point.Y) + ") is outside the grid range");
}

}  // namespace tf
