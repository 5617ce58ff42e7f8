#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics2d/CircleCollider2D.h"

namespace tf::testing {
namespace {

class BodyTest : public PhysicsScene {};

TEST_F(BodyTest, DynamicBoxFallsLandsOnStaticBoxAndRests) {
    Floor();
    auto& crate = Box("Crate", Vec2(0.0f, 3.0f), Vec2(1.0f, 1.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();

    StepSeconds(0.3);
    EXPECT_LT(Y(crate), 3.0f - 0.5f * 9.81f * 0.09f + 0.05f);
    EXPECT_LT(body.Velocity().y, -2.0f);

    StepSeconds(3.0);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.01f);
    StepSeconds(1.0);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
}

TEST_F(BodyTest, BodyFallsThroughOnceTheFloorColliderIsDisabled) {
    auto& floor = Floor();
    auto& crate = Box("Crate", Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), true);
    StepSeconds(1.0);
    ASSERT_NEAR(Y(crate), 0.5f, 0.02f);

    floor.SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_LT(Y(crate), -2.0f);
}

TEST_F(BodyTest, BodyOnAChildObjectMovesItsOwnTransformOnly) {
    SceneObject& holder = Place("Holder", Vec2(5.0f, 10.0f));
    SceneObject& ball = Place("Ball", Vec2(6.0f, 10.0f), &holder);
    ball.AddComponent<RigidBody2D>();
    ball.AddComponent<CircleCollider2D>();

    StepSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 6.0f, 1e-4f);
    EXPECT_EQ(holder.GetTransform().Position(), Vec3(5.0f, 10.0f, 0.0f));
}

TEST_F(BodyTest, ColliderOnAChildOfTheBodyMovesWithTheBodyAndHoldsItUp) {
    Floor();
    SceneObject& cart = Place("Cart", Vec2(0.0f, 2.0f));
    cart.AddComponent<RigidBody2D>().SetFreezeRotation(true);
    SceneObject& wheel = Place("Wheel", Vec2(0.0f, 1.5f), &cart);
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.25f);

    StepSeconds(2.0);
    // The wheel, half a metre under the body, rests on the floor.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.03f);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_EQ(wheel.FindComponent<CircleCollider2D>()->AttachedBody().Get(),
              cart.FindComponent<RigidBody2D>());
}

TEST_F(BodyTest, TransformMovedByGameCodeTeleportsTheBody) {
    auto& crate = Box("Crate", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();
    body.SetGravityScale(0.0f);
    engine.Step(0.02);

    crate.GetTransform().SetPosition(Vec3(7.0f, 3.0f, 2.0f));
    engine.Step(0.02);
    EXPECT_EQ(body.Position(), Vec2(7.0f, 3.0f));
    EXPECT_EQ(crate.GetTransform().Position().z, 2.0f);
}

TEST_F(BodyTest, VelocityKinematicAndNotSimulatedBodies) {
    auto& lift = Box("Lift", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true, BodyType2D::Kinematic);
    auto& liftBody = *lift.Object().FindComponent<RigidBody2D>();
    liftBody.SetVelocity(Vec2(2.0f, 0.0f));
    auto& frozen = Box("Frozen", Vec2(0.0f, 5.0f), Vec2(1.0f, 1.0f), true);
    frozen.Object().FindComponent<RigidBody2D>()->SetSimulated(false);

    StepSeconds(1.0);
    EXPECT_NEAR(liftBody.Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(liftBody.Position().y, 0.0f, 1e-5f);
    EXPECT_EQ(Y(frozen), 5.0f);
}

TEST_F(BodyTest, MassIsKeptWhateverTheShapeAndImpulsesFollowIt) {
    auto& crate = Box("Crate", Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();
    body.SetGravityScale(0.0f);
    body.SetMass(4.0f);
    body.AddImpulse(Vec2(8.0f, 0.0f));
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);

    crate.SetSize(Vec2(4.0f, 4.0f));
    engine.Step(0.02);
    body.AddImpulse(Vec2(8.0f, 0.0f));
    EXPECT_NEAR(body.Velocity().x, 4.0f, 1e-3f);
}

TEST_F(BodyTest, BadValuesAreRefusedWithTheObjectAndFieldNamed) {
    auto& crate = Box("Crate", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();
    try {
        body.SetMass(-1.0f);
        FAIL() << "a negative mass was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("RigidBody2D on \"Crate\": mass"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_THROW(crate.SetSize(Vec2(-1.0f, 1.0f)), std::invalid_argument);

    // A broken pose from game code is reported once and never reaches Box2D.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    crate.GetTransform().SetPosition(Vec3(nan, 0.0f, 0.0f));
    StepFrames(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "RigidBody2D on \"Crate\": position or rotation"), 1);
}

}  // namespace
}  // namespace tf::testing
