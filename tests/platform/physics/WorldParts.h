#pragma once

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/Collision3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"

namespace tf::testing {

// The parts of each world that the rules both worlds keep are played with.
template <class World>
struct WorldParts;

template <>
struct WorldParts<PhysicsWorld2D> {
    using Body = RigidBody2D;
    using Box = BoxCollider2D;
    using Collision = Collision2D;
};

template <>
struct WorldParts<PhysicsWorld3D> {
    using Body = RigidBody3D;
    using Box = BoxCollider3D;
    using Collision = Collision3D;
};

}  // namespace tf::testing
