/*
 * Checks in both worlds that the layer matrix decides whether a box rests on the floor or falls
 * through it. Each test puts floor and faller on chosen layers, steps, and reads the faller's
 * height: about 0.5 means held, well below zero means let through.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/WorldRulesScene.h"

namespace tf::testing {
namespace {

// The layer collision matrix works alike in both worlds.
template <class World>
class LayerRulesTest : public WorldRulesScene<World> {};

using Worlds = ::testing::Types<PhysicsWorld2D, PhysicsWorld3D>;
TYPED_TEST_SUITE(LayerRulesTest, Worlds);

TYPED_TEST(LayerRulesTest, IgnoredPairsPassThroughAndAChangeTakesEffectAtTheNextStep) {
    this->Ground().Object().SetLayer(4);
    auto& ghost = this->Faller("Ghost", -3.0f, 1.0f);
    ghost.Object().SetLayer(5);
    auto& crate = this->Faller("Crate", 3.0f, 1.0f);
    this->Layers().SetCollides(4, 5, false);

    this->StepSeconds(2.0);
    EXPECT_LT(this->Y(ghost), -5.0f);
    ASSERT_NEAR(this->Y(crate), 0.5f, 0.02f);

    // The crate was left on layer 0 and already rests on the floor, so this change must end an
    // existing contact.
    this->Layers().SetCollides(4, 0, false);
    this->StepSeconds(1.0);
    EXPECT_LT(this->Y(crate), -1.0f);
}

TYPED_TEST(LayerRulesTest, MatrixChangedWhileTouchingTakesEffectAtTheNextStep) {
    this->Ground().Object().SetLayer(4);
    auto& crate = this->Faller("Crate", 0.0f, 0.5f);
    crate.Object().SetLayer(5);
    this->StepSeconds(1.0);
    ASSERT_NEAR(this->Y(crate), 0.5f, 0.02f);

    this->Layers().SetCollides(5, 4, false);
    this->StepSeconds(1.0);
    EXPECT_LT(this->Y(crate), -2.0f);
}

TYPED_TEST(LayerRulesTest, ALayerChangeWhileTouchingIsNoticed) {
    auto& floor = this->Ground();
    this->Layers().SetCollides(0, 6, false);
    auto& crate = this->Faller("Crate", 0.0f, 0.5f);
    this->StepSeconds(1.0);
    ASSERT_NEAR(this->Y(crate), 0.5f, 0.02f);

    // Here the matrix stays as it is and the floor, which has no body, changes layer under the
    // resting crate.
    floor.Object().SetLayer(6);
    this->StepSeconds(1.0);
    EXPECT_LT(this->Y(crate), -2.0f);
}

}  // namespace
}  // namespace tf::testing
