#pragma once

#include "platform/core/Math.h"

namespace tf {

// A rectangle on a canvas, in reference pixels with the origin at the bottom left.
struct UIRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Centre() const { return min + size * 0.5f; }
    // Lower edges inside, upper edges outside, so neighbouring rectangles never share a point.
    // A rectangle with a size of 0 or less contains nothing.
    bool Contains(Vec2 point) const;

    friend bool operator==(const UIRect&, const UIRect&) = default;
};

}  // namespace tf
