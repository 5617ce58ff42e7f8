#pragma once

#include "platform/core/WorldLimits.h"

namespace tf {

// The ranges of the values both physics worlds take. Box2D and Bullet compute in single
// precision: far past these Box2D aborts the program (as Debian builds it) and Bullet's sweeps
// and solver lose every digit. Nothing in a level comes near them. Each world adds its own
// (PhysicsLimits2D, PhysicsLimits3D).
//
// Content fields outside them (a collider's size, a body's mass) are refused by their setters,
// which makes a located content error at load. Poses and scales that run out of them during play
// (a pulse or a tween scaling or moving an object) are clamped where they enter the world, with
// one warning naming the object until they are back in range.
struct PhysicsLimits {
    // |x|, |y| (and |z|) of a body's or a collider's position and of the points of paths, edges
    // and meshes in their collider's frame: world units (metres).
    static constexpr float MaxPosition = WorldLimits::MaxPosition;
    // Box and capsule sizes, radii (also once scaled) and collider offsets: world units.
    static constexpr float MaxSize = 1.0e4f;
    // |x|, |y| (and |z|) of a collider object's scale.
    static constexpr float MaxScale = WorldLimits::MaxScale;
    // A body's mass, kilograms.
    static constexpr float MinMass = 1.0e-6f;
    static constexpr float MaxMass = 1.0e9f;
    // |velocity|, world units per second, and |angular velocity|, degrees per second.
    static constexpr float MaxSpeed = 1.0e4f;
    static constexpr float MaxAngularSpeed = 1.0e6f;
};

}  // namespace tf
