#pragma once

#include "platform/physics/PhysicsLimits.h"

namespace tf {

// The ranges of the values the 2D physics world takes: those both worlds share, and Box2D's own.
// Box2D, as Debian builds it, aborts the whole program on a broken precondition: a mass or
// inertia that overflows, a time of impact that cannot converge on a shape the size of a
// continent. Every shape point from its body's origin, once scaled, also stays within
// MaxPosition; the diggable ground's outline is such a path. Box2D moves a body at most 2 units
// and a quarter turn per step anyway.
struct PhysicsLimits2D : PhysicsLimits {
    // |gravity scale|.
    static constexpr float MaxGravityScale = 1.0e3f;
    // A kinematic body moved through its transform is carried there by velocity over the step
    // up to this far (units) and this much of a turn (radians); past that it jumps. Both are
    // well inside what Box2D moves a body in one step.
    static constexpr float MaxCarryPerStep = 1.0f;
    static constexpr float MaxCarryTurnPerStep = 0.785398f;
    // |force|, newtons, and |impulse|, newton-seconds.
    static constexpr float MaxForce = 1.0e12f;
};

}  // namespace tf
