#include <gtest/gtest.h>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// The parts of each world that the rules below are played with.
template <class World>
struct Parts;

template <>
struct Parts<PhysicsWorld2D> {
    using Body = RigidBody2D;
    using Box = BoxCollider2D;
    using Vec = Vec2;
};

template <>
struct Parts<PhysicsWorld3D> {
    using Body = RigidBody3D;
    using Box = BoxCollider3D;
    using Vec = Vec3;
};

// The layer collision matrix works alike in both worlds: boxes fall onto a floor whose top is at
// y = 0 and come to rest with their centres at y = 0.5, unless their layers ignore each other.
template <class World>
class LayerRulesTest : public SceneTest {
protected:
    LayerMatrix& Layers() { return engine.System<World>().Layers(); }

    // A box of the given size centred at (x, y), on a dynamic body when it `falls`.
    Component& Box(const char* name, float x, float y, Vec3 size, bool falls) {
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition(Vec3(x, y, 0.0f));
        if (falls) {
            object.AddComponent<typename Parts<World>::Body>();
        }
        auto& box = object.AddComponent<typename Parts<World>::Box>();
        box.SetSize(typename Parts<World>::Vec(size));
        return box;
    }
    Component& Ground() { return Box("Floor", 0.0f, -0.5f, Vec3(40.0f, 1.0f, 40.0f), false); }
    Component& Faller(const char* name, float x, float y) {
        return Box(name, x, y, Vec3(1.0f), true);
    }

    static float Y(const Component& component) { return component.GetTransform().Position().y; }
};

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

    floor.Object().SetLayer(6);
    this->StepSeconds(1.0);
    EXPECT_LT(this->Y(crate), -2.0f);
}

}  // namespace
}  // namespace tf::testing
