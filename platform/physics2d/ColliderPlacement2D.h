#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace tf {

// Where a collider's own frame sits in the frame of the body that holds it: the collider's scale,
// then its turn, then its offset from the body.
struct ColliderPlacement2D {
    Vec2 translation{0.0f};
    // Radians anticlockwise.
    float angle = 0.0f;
    // The collider object's lossy scale, x and y.
    Vec2 scale{1.0f};

    // A point of the collider's own frame, in the body's frame.
    Vec2 Place(const Vec2& local) const { return Turn(local * scale); }
    // A point already scaled, turned and moved into the body's frame.
    Vec2 Turn(const Vec2& scaled) const {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return translation + Vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y);
    }

    friend bool operator==(const ColliderPlacement2D&, const ColliderPlacement2D&) = default;
};

}  // namespace tf
