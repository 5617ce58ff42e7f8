#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// Cuts a simple polygon into convex pieces: ear-clipped triangles, then neighbours merged while
// the union stays convex and small enough.
class ConvexDecomposition2D {
public:
    // `polygon` in either winding, without repeated points. Pieces come out anticlockwise with at
    // most `maxPoints` points each. False when the outline crosses itself so that no ear was left
    // to clip; the pieces found so far are kept.
    static bool Split(std::span<const Vec2> polygon, int maxPoints,
                      std::vector<std::vector<Vec2>>& pieces);
};

}  // namespace tf
