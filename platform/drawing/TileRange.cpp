/*
 * Builds tile ranges with exclusive upper ends, by merging two or by rounding a span outwards.
 */
#include "platform/drawing/TileRange.h"

#include <algorithm>
#include <cmath>

namespace tf {

TileRange TileRange::Union(const TileRange& other) const {
    return TileRange{std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
                     std::max(y1, other.y1)};
}

TileRange TileRange::Covering(Vec2 min, Vec2 max) {
    TileRange range{static_cast<int>(std::floor(min.x)), static_cast<int>(std::floor(min.y)),
                    static_cast<int>(std::ceil(max.x)), static_cast<int>(std::ceil(max.y))};
    // Coordinates 0.5 to 2.25 already give 0 to 3, but 2 to 2 would hold no tile and becomes 2 to
    // 3.
    range.x1 = std::max(range.x1, range.x0 + 1);
    range.y1 = std::max(range.y1, range.y0 + 1);
    return range;
}

}  // namespace tf
