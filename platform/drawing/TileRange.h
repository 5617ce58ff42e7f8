#pragma once

#include "platform/core/Math.h"

namespace tf {

// Whole tiles of a repeated texture, [x0, x1) by [y0, y1) in texture units.
struct TileRange {
    int x0 = 0;
    int y0 = 0;
    int x1 = 1;
    int y1 = 1;

    int Columns() const { return x1 - x0; }
    int Rows() const { return y1 - y0; }
    bool Contains(const TileRange& other) const {
        return other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1;
    }
    // The smallest range holding both.
    TileRange Union(const TileRange& other) const;
    // The tiles that texture coordinates from `min` to `max` touch (at least one).
    static TileRange Covering(Vec2 min, Vec2 max);

    friend bool operator==(const TileRange&, const TileRange&) = default;
};

}  // namespace tf
