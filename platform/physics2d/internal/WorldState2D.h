#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/WorldRoster.h"
#include "platform/physics2d/PhysicsSettings2D.h"
#include "platform/physics2d/internal/ContactListener2D.h"
#include "platform/physics2d/internal/ContactWorld2D.h"
#include "platform/physics2d/internal/QueryRunner2D.h"

namespace tf {

struct BodyState2D;
struct ColliderState2D;

// Everything behind PhysicsWorld2D. The listener is declared before the Box2D world, so it
// outlives it.
struct WorldState2D : WorldRoster<PhysicsSettings2D, BodyState2D, ColliderState2D> {
    explicit WorldState2D(std::shared_ptr<LayerMatrix> sharedLayers);

    ContactListener2D listener{layers};
    ContactDelivery2D delivery;
    std::vector<PendingContact2D> delivering;
    b2World world;
    QueryRunner2D queries{world, settings, colliders};
    // Fixtures and bodies let go of while Box2D was busy; destroyed at the next sync.
    std::vector<b2Fixture*> strayFixtures;
    std::vector<b2Body*> strayBodies;
};

}  // namespace tf
