#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace tf {

// The turn of a rotation in the x-y plane (the side view and the 2D physics plane), in radians
// in (-pi, pi]: where it takes the up axis, seen in that plane. A turn about y (a mover facing
// the other way) leaves it at 0, so it never mirrors what hangs off a 2D body or an upright
// drawing. An object pitched so far that its up axis points along z falls back on its right
// axis.
inline float AngleInPlane(const Quat& rotation) {
    const Vec3 up = rotation * Vec3(0.0f, 1.0f, 0.0f);
    if (up.x * up.x + up.y * up.y >= 1e-6f) {
        return std::atan2(-up.x, up.y);
    }
    const Vec3 right = rotation * Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

}  // namespace tf
