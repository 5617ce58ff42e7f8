#pragma once

#include "platform/core/WorldLimits.h"

namespace tf {

// The ranges of the values the 2D physics world takes. Box2D computes in single precision and,
// as Debian builds it, aborts the whole program on a broken precondition: a mass or inertia that
// overflows, a time of impact that cannot converge on a shape the size of a continent. Nothing
// in a level comes near these bounds.
//
// Content fields outside them (a collider's size, a body's mass) are refused by their setters,
// which makes a located content error at load. Values that run out of them during play (a pulse
// or a tween scaling or moving an object, a walker's speed) are clamped where they enter the
// world, with one warning naming the object until they are back in range.
struct PhysicsLimits2D {
    // |x| and |y| of a body's or a static collider's position, of the points of polygon paths
    // and edges in their collider's frame, and of every shape point from its body's origin once
    // scaled: world units (metres). The diggable ground's outline is such a path.
    static constexpr float MaxPosition = WorldLimits::MaxPosition;
    // Box and capsule sizes, circle radii (also once scaled) and collider offsets: world units.
    static constexpr float MaxSize = 1.0e4f;
    // |x| and |y| of a collider object's scale.
    static constexpr float MaxScale = WorldLimits::MaxScale;
    // A body's mass, kilograms.
    static constexpr float MinMass = 1.0e-6f;
    static constexpr float MaxMass = 1.0e9f;
    // |gravity scale|.
    static constexpr float MaxGravityScale = 1.0e3f;
    // |velocity|, world units per second, and |angular velocity|, degrees per second. Box2D moves
    // a body at most 2 units and a quarter turn per step anyway.
    static constexpr float MaxSpeed = 1.0e4f;
    static constexpr float MaxAngularSpeed = 1.0e6f;
    // A kinematic body moved through its transform is carried there by velocity over the step
    // up to this far (units) and this much of a turn (radians); past that it jumps. Both are
    // well inside what Box2D moves a body in one step.
    static constexpr float MaxCarryPerStep = 1.0f;
    static constexpr float MaxCarryTurnPerStep = 0.785398f;
    // |force|, newtons, and |impulse|, newton-seconds.
    static constexpr float MaxForce = 1.0e12f;
};

}  // namespace tf
