/*
 * Drops boxes onto a static floor and checks that the layer matrix decides which pairs may touch.
 * It is set before the first step in one test and changed under a resting box in another; a third
 * moves the floor to an ignored layer instead. Heights after stepping tell the outcome: about 0.5
 * is resting, well below zero is fallen through.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/LayerMatrix.h"

namespace tf::testing {
namespace {

class LayerCollisionTest : public PhysicsScene {};

TEST_F(LayerCollisionTest, IgnoredPairsPassThroughEachOther) {
    auto& floor = Floor();
    floor.Object().SetLayer(4);
    auto& ghost = Box("Ghost", Vec2(-2.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    ghost.Object().SetLayer(5);
    auto& crate = Box("Crate", Vec2(2.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    World().Layers().SetCollides(4, 5, false);

    StepSeconds(2.0);
    EXPECT_LT(Y(ghost), -5.0f);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
}

TEST_F(LayerCollisionTest, MatrixChangedWhileTouchingTakesEffectAtTheNextStep) {
    auto& floor = Floor();
    floor.Object().SetLayer(4);
    auto& crate = Box("Crate", Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), true);
    crate.Object().SetLayer(5);
    StepSeconds(1.0);
    ASSERT_NEAR(Y(crate), 0.5f, 0.02f);

    // Named in the opposite order to the first test, so a pair has to count the same both ways
    // round.
    World().Layers().SetCollides(5, 4, false);
    StepSeconds(1.0);
    EXPECT_LT(Y(crate), -2.0f);
}

TEST_F(LayerCollisionTest, ALayerChangeWhileTouchingIsNoticed) {
    auto& floor = Floor();
    World().Layers().SetCollides(0, 6, false);
    auto& crate = Box("Crate", Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), true);
    StepSeconds(1.0);
    ASSERT_NEAR(Y(crate), 0.5f, 0.02f);

    floor.Object().SetLayer(6);
    StepSeconds(1.0);
    EXPECT_LT(Y(crate), -2.0f);
}

}  // namespace
}  // namespace tf::testing
