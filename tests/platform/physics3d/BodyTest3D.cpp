/*
 * Checks how 3D rigid bodies move and how they follow changes made from outside. Each test sets up
 * its objects through the scene helpers, lets simulated time pass, and compares the object's
 * transform with the expected rest height or with a value saved earlier. Where nothing may move,
 * positions are compared exactly; where a body settles, a small tolerance applies. Settings such
 * as kinematic, gravity and active state are changed between steps, so each test covers the
 * handover as well as the final state.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

class Body3DTest : public Physics3DScene {};

TEST_F(Body3DTest, ASphereSettlesOnABox) {
    Floor3D();
    auto& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
    StepSeconds(3.0);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST_F(Body3DTest, ABodyOnAChildColliderRestsByThatCollider) {
    Floor3D();
    // The body sits on an object with no collider of its own; its only shape comes from the child,
    // which is added afterwards. Positions are in world space: the foot's centre is at 1.0 and its
    // bottom at 0.5, while the crate is at 2.0.
    SceneObject& crate = Place3D("Crate", Vec3(0.0f, 2.0f, 0.0f));
    crate.AddComponent<RigidBody3D>();
    SceneObject& foot = Place3D("Foot", Vec3(0.0f, 1.0f, 0.0f), &crate);
    foot.AddComponent<BoxCollider3D>().SetSize(Vec3(1.0f));
    StepSeconds(3.0);
    // The foot's bottom is 1.5 below the body's origin.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST_F(Body3DTest, AKinematicBodyHangsWhereItIsAndFallsAgainWhenDynamic) {
    auto& ball = Ball("Ball", Vec3(0.0f, 10.0f, 0.0f));
    auto& body = *ball.Object().FindComponent<RigidBody3D>();
    // Lets the ball pick up falling speed first, so that going kinematic has to stop a moving
    // body.
    StepFrames(10);
    body.SetKinematic(true);
    const float held = Y(ball);
    for (int i = 0; i < 50; ++i) {
        engine.Step(0.02);
        // Compared exactly: any leftover speed or gravity would show as a changed value in one of
        // the 50 steps.
        ASSERT_EQ(Y(ball), held) << "step " << i;
    }
    body.SetKinematic(false);
    StepFrames(10);
    EXPECT_LT(Y(ball), held - 0.1f);
}

TEST_F(Body3DTest, SettingAVelocityWakesASleepingBody) {
    Floor3D();
    auto& ball = Ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
    auto& body = *ball.Object().FindComponent<RigidBody3D>();
    StepSeconds(4.0);
    // A precondition of the test. If the ball were still awake here, the rise below would say
    // nothing about waking.
    ASSERT_TRUE(body.IsSleeping());
    body.SetVelocity(Vec3(0.0f, 5.0f, 0.0f));
    StepFrames(6);
    EXPECT_GT(Y(ball), 0.9f);
}

TEST_F(Body3DTest, FrozenAxesKeepTheRotationThroughALandingOnACorner) {
    Floor3D();
    auto& box = Box3D("Crate", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f), true);
    // Tilted about two axes so that the box lands on a corner and the impact would turn it if any
    // axis were left free.
    const Quat tilted = Transform::RotationFromEuler(Vec3(20.0f, 0.0f, 30.0f));
    box.GetTransform().SetRotation(tilted);
    auto& body = *box.Object().FindComponent<RigidBody3D>();
    body.SetFreezeRotationX(true);
    body.SetFreezeRotationY(true);
    body.SetFreezeRotationZ(true);
    StepSeconds(2.0);
    const Quat now = box.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(now, tilted)), 1.0f, 1e-4f);
    // Shows that the box fell from 2.0 and did not just hang there. No point of a unit cube is
    // more than 0.866 from its centre, so resting on a corner keeps it below 1.0.
    EXPECT_LT(Y(box), 1.0f);
}

TEST_F(Body3DTest, GravityOffFloatsAndATransformMovedByGameCodeMovesTheBody) {
    Floor3D();
    auto& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
    auto& body = *ball.Object().FindComponent<RigidBody3D>();
    body.SetUseGravity(false);
    StepSeconds(1.0);
    EXPECT_EQ(Y(ball), 3.0f);
    // Written to the transform, not to the body. If the body kept its own pose, the ball would
    // come back to x = 0 on a later step.
    ball.GetTransform().SetPosition(Vec3(5.0f, 0.5f, 0.0f));
    body.SetUseGravity(true);
    StepSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
}

TEST_F(Body3DTest, AnInactiveBodyLeavesTheWorldAndComesBackWhereItWas) {
    Floor3D();
    auto& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
    StepFrames(5);
    ball.Object().SetActive(false);
    // Saved after the object is switched off, so the exact comparison covers just the frames in
    // which it is out of the simulation.
    const float left = Y(ball);
    StepFrames(30);
    EXPECT_EQ(Y(ball), left);
    ball.Object().SetActive(true);
    StepSeconds(3.0);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
}

TEST_F(Body3DTest, ABrokenPoseIsLoggedOnceAndTheWorldKeepsGoing) {
    Floor3D();
    auto& ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
    StepFrames(2);
    ball.GetTransform().SetPosition(Vec3(std::numeric_limits<float>::quiet_NaN()));
    StepFrames(10);
    // Ten frames ran with the broken pose, so a message per frame would give a higher count.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A valid position must bring the same ball back into the simulation; nothing is recreated.
    ball.GetTransform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
    StepSeconds(1.0);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
}

TEST_F(Body3DTest, TheLayerMatrixIsTheEnginesAndNeedsNoWorld) {
    PhysicsLayers& layers = engine.System<PhysicsLayers>();
    layers.Layers3D().SetCollides(3, 5, false);
    // Must stay ahead of the World3D() call below: the layer table is changed while no 3D world
    // exists, and the world has to show that change afterwards.
    EXPECT_EQ(engine.FindSystem<PhysicsWorld3D>(), nullptr);
    // Asked with the layers swapped, since a pair set as (3, 5) must also hold as (5, 3). The 2D
    // table is separate and keeps its own answer.
    EXPECT_FALSE(World3D().Layers().Collides(5, 3));
    EXPECT_TRUE(layers.Layers2D().Collides(3, 5));
}

}  // namespace
}  // namespace tf::testing
