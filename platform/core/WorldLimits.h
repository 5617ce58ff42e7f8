#pragma once

namespace tf {

// How far a level's world reaches. Content places no object farther from its parent and scales
// none more than this, and the 2D physics world takes nothing past it (PhysicsLimits2D): Box2D,
// in single precision, aborts the program on values far beyond.
struct WorldLimits {
    // |x|, |y| and |z| of an object's local position, world units (metres).
    static constexpr float MaxPosition = 1.0e5f;
    // |x|, |y| and |z| of an object's local scale.
    static constexpr float MaxScale = 1.0e4f;
};

}  // namespace tf
