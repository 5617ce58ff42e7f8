#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/WorldRoster.h"
#include "platform/physics3d/PhysicsSettings3D.h"
#include "platform/physics3d/internal/ContactTracker3D.h"
#include "platform/physics3d/internal/ContactWorld3D.h"
#include "platform/physics3d/internal/LayerFilter3D.h"
#include "platform/physics3d/internal/QueryRunner3D.h"

namespace tf {

struct BodyState3D;
struct ColliderState3D;

// Everything behind PhysicsWorld3D, the Bullet parts in the order they depend on each other.
struct WorldState3D : WorldRoster<PhysicsSettings3D, BodyState3D, ColliderState3D> {
    explicit WorldState3D(std::shared_ptr<LayerMatrix> sharedLayers);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerFilter3D filter{layers};
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    ContactTracker3D tracker;
    ContactDelivery3D delivery;
    std::vector<PendingContact3D> delivering;
    QueryRunner3D queries{world, settings};
    // True inside Bullet's step, when nothing may be added, removed or moved.
    bool stepping = false;
    // Something that bodies may rest on changed: wake them at the next sync.
    bool wakeBodies = false;
};

}  // namespace tf
