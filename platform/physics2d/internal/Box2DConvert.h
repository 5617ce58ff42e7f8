#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/PlaneAngle.h"
#include "platform/physics/Finite.h"

namespace tf {

// Box2D's length below which points count as one.
inline constexpr float LinearSlop = b2_linearSlop;
// Points closer than this are merged before they reach Box2D; a hair above the slop, so Box2D's
// own "too close" checks can never fire on what we pass.
inline constexpr float MergeDistance = b2_linearSlop * 1.01f;
// Casts longer than this are cut to it; nothing in a level lies so far.
inline constexpr float MaxCastDistance = 1.0e6f;

inline b2Vec2 ToB2(const Vec2& v) {
    return b2Vec2(v.x, v.y);
}

inline Vec2 FromB2(const b2Vec2& v) {
    return Vec2(v.x, v.y);
}

// The turn of a rotation about z, in radians, as the 2D body takes it: a turn about y (a mover
// facing where it goes) adds nothing, so it never flips a collider's offset.
inline float AngleAboutZ(const Quat& rotation) {
    return AngleInPlane(rotation);
}

}  // namespace tf
