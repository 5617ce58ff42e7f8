#pragma once

#include "platform/core/Math.h"

namespace tf {

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    // Half the size.
    Vec2 Extents() const { return (max - min) * 0.5f; }
};

}  // namespace tf
