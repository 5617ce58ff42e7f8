#include <gtest/gtest.h>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/ground/GroundScene.h"

namespace tf::testing {
namespace {

using GroundPhysicsTest = GroundScene;

// A 10 x 2 slab with its top at y = 0, and a crate dropped onto its middle.
TEST_F(GroundPhysicsTest, ACrateRestsOnFreshGroundAndFallsThroughAHoleDugUnderIt) {
    PolygonIntersection& ground = MakeGround(Vec2(10.0f, 2.0f), 1024, Vec2(-5.0f, -2.0f));
    SceneObject& crate = Create("Crate");
    crate.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    crate.AddComponent<RigidBody2D>();
    crate.AddComponent<BoxCollider2D>().SetSize(Vec2(0.5f));

    StepSeconds(2.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.03f) << "resting on top";
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 0.03f);

    // Deeper than the slab: the ground splits in two with a gap under the crate.
    ground.AddCircleHole(Vec2(0.0f, -1.0f), 1.5f, 30);
    StepSeconds(0.5);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.03f) << "no rebuild, no change";

    ground.UpdateShape();
    ASSERT_EQ(ground.Polygons().size(), 2u);
    StepSeconds(1.5);
    EXPECT_LT(crate.GetTransform().Position().y, -3.0f) << "fell through";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
