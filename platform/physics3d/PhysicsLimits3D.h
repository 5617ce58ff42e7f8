#pragma once

#include "platform/core/WorldLimits.h"

namespace tf {

// The ranges of the values the 3D physics world takes. Bullet computes in single precision; far
// past these its sweeps and solver lose every digit. Nothing in a level comes near them.
//
// Content fields outside them (a collider's size, a body's mass) are refused by their setters,
// which makes a located content error at load. Poses that run out of them during play are
// clamped where they enter the world, with one warning naming the object.
struct PhysicsLimits3D {
    // |x|, |y| and |z| of a body's or a collider's position and of mesh points: world units.
    static constexpr float MaxPosition = WorldLimits::MaxPosition;
    // Box sizes, radii, capsule heights and collider offsets: world units.
    static constexpr float MaxSize = 1.0e4f;
    // |x|, |y| and |z| of a collider object's scale.
    static constexpr float MaxScale = WorldLimits::MaxScale;
    // A body's mass, kilograms.
    static constexpr float MinMass = 1.0e-6f;
    static constexpr float MaxMass = 1.0e9f;
    // |velocity|, world units per second, and |angular velocity|, degrees per second.
    static constexpr float MaxSpeed = 1.0e4f;
    static constexpr float MaxAngularSpeed = 1.0e6f;
    // How far a cast of +infinity reaches, world units.
    static constexpr float MaxQueryDistance = 1.0e6f;
    // Points of one triangle-mesh collider.
    static constexpr int MaxMeshPoints = 1 << 20;
};

}  // namespace tf
