/*
 * Runs 2D bodies and colliders through real engine steps and compares where they end up with
 * simple mechanics. The tests build boxes and circles through the scene fixture, step the engine,
 * then read transforms, which physics writes, and bodies, which also follow transforms moved by
 * game code. This two-way link is the main subject: teleports, child objects, broken poses and
 * platforms that carry what rests on them. Expected numbers assume a gravity of 9.81 and, for
 * resting heights, a floor whose top is at 0.
 */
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
    // Free fall for 0.3 seconds covers 0.5 * 9.81 * 0.09 = 0.44, so the crate should be near 2.56.
    // The extra 0.05 allows for the error of stepping in time.
    EXPECT_LT(Y(crate), 3.0f - 0.5f * 9.81f * 0.09f + 0.05f);
    EXPECT_LT(body.Velocity().y, -2.0f);

    StepSeconds(3.0);
    // The crate is 1 high, so its centre rests at 0.5. The same check a second later catches slow
    // sinking or creeping.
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

    // By now the crate lies still, and Box2D may have put it to sleep, so taking the floor away
    // must wake it as well.
    floor.SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_LT(Y(crate), -2.0f);
}

TEST_F(BodyTest, BodyOnAChildObjectMovesItsOwnTransformOnly) {
    SceneObject& holder = Place("Holder", Vec2(5.0f, 10.0f));
    // Positions are in world space: the ball sits one unit beside its holder, not six. The checks
    // below would show the parent's offset being added a second time.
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
    // The cart balances on a single wheel below it. Without frozen rotation it could tip over, and
    // the heights below would no longer hold.
    cart.AddComponent<RigidBody2D>().SetFreezeRotation(true);
    SceneObject& wheel = Place("Wheel", Vec2(0.0f, 1.5f), &cart);
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.25f);

    StepSeconds(2.0);
    // The wheel, half a metre under the body, rests on the floor.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.03f);
    // The wheel's radius of 0.25 gives its own height, and the cart's is 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.25f, 0.03f);
    // The circle has no body on its own object, so it must attach to the one on its parent.
    EXPECT_EQ(wheel.FindComponent<CircleCollider2D>()->AttachedBody().Get(),
              cart.FindComponent<RigidBody2D>());
}

TEST_F(BodyTest, TransformMovedByGameCodeTeleportsTheBody) {
    auto& crate = Box("Crate", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();
    // Without gravity nothing else moves the crate, which lets the position after the jump be
    // compared exactly.
    body.SetGravityScale(0.0f);
    engine.Step(0.02);

    crate.GetTransform().SetPosition(Vec3(7.0f, 3.0f, 2.0f));
    engine.Step(0.02);
    EXPECT_EQ(body.Position(), Vec2(7.0f, 3.0f));
    // Physics works in x and y only, so writing the pose back must keep the depth set by game
    // code.
    EXPECT_EQ(crate.GetTransform().Position().z, 2.0f);
}

TEST_F(BodyTest, VelocityKinematicAndNotSimulatedBodies) {
    // The kinematic lift moves by its own velocity and ignores gravity: 2 units a second for one
    // second, with no change in height. The frozen box is dynamic but not simulated, so it must
    // not move at all.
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
    // An impulse of 8 on a mass of 4 adds a velocity of 2.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);

    // Four times the area. Had the mass grown with it to 16, the second impulse would add only 0.5
    // and end at 2.5; with the mass kept at 4 it adds 2 again and ends at 4.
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
    // The refused value must leave the earlier mass in place.
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_THROW(crate.SetSize(Vec2(-1.0f, 1.0f)), std::invalid_argument);

    // A broken pose from game code is reported once and never reaches Box2D.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    crate.GetTransform().SetPosition(Vec3(nan, 0.0f, 0.0f));
    // The pose stays broken for all five frames, so a report on each of them would count 5 and not
    // 1.
    StepFrames(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "RigidBody2D on \"Crate\": position or rotation"), 1);
}

// A platform moved through its transform, as a tween or a mover does it, once a frame.
class MovingPlatformTest : public BodyTest {
protected:
    // The platform's top is at 0.25 and the crate is 0.5 high, so the crate comes to rest at 0.5.
    // It starts at 0.75 and needs some steps to settle before a test may rely on contact.
    BoxCollider2D& platform =
        Box("Platform", Vec2(0.0f, 0.0f), Vec2(4.0f, 0.5f), true, BodyType2D::Kinematic);
    BoxCollider2D& crate = Box("Crate", Vec2(0.0f, 0.75f), Vec2(0.5f, 0.5f), true);

    static float X(const Component& component) { return component.GetTransform().Position().x; }
    // Slides the platform's transform along x at `speed` for `seconds`, in frames of `frame`.
    void Slide(float speed, double seconds, double frame) {
        // Adding 0.5 rounds to the nearest count, so a quotient just under 50 does not lose a
        // frame. The transform moves before the step, so that step already sees the new place.
        for (int at = 0; at < static_cast<int>(seconds / frame + 0.5); ++at) {
            Transform& transform = platform.GetTransform();
            transform.SetPosition(transform.Position() +
                                  Vec3(speed * static_cast<float>(frame), 0.0f, 0.0f));
            engine.Step(frame);
        }
    }
};

TEST_F(MovingPlatformTest, WhatRestsOnAMovedKinematicBodyRidesAlong) {
    // In frames of one physics step the crate keeps pace exactly; at 60 frames a second a step
    // sees one or two frames of movement, so the platform's speed wavers and the crate slips a
    // little, yet it is still carried.
    const struct {
        double frame;
        float rideAtLeast;
    } cases[] = {{0.02, 1.45f}, {1.0 / 60.0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Both cases share one scene, and the first leaves the platform near x = 3, so both
        // objects are put back and given time to settle again.
        platform.GetTransform().SetPosition(Vec3(0.0f));
        crate.GetTransform().SetPosition(Vec3(0.0f, 0.75f, 0.0f));
        StepSeconds(0.5);
        ASSERT_NEAR(Y(crate), 0.5f, 0.02f);

        // Friction brings the crate up to the platform's speed, then it keeps pace.
        Slide(1.5f, 1.0, c.frame);
        EXPECT_NEAR(X(platform), 1.5f, 0.03f) << "the platform follows its transform";
        EXPECT_GT(X(crate), 0.75f) << "the crate is dragged along, not left behind";
        // Measured from here to leave out the time spent speeding up. Perfect pace would be 1.5,
        // and the upper bound of 1.55 rules out a crate thrown ahead of the platform.
        const float crateAt = X(crate);
        Slide(1.5f, 1.0, c.frame);
        EXPECT_NEAR(X(platform), 3.0f, 0.03f);
        EXPECT_GT(X(crate) - crateAt, c.rideAtLeast) << "it rides with the platform";
        EXPECT_LT(X(crate) - crateAt, 1.55f);
        EXPECT_NEAR(Y(crate), 0.5f, 0.02f);

        // Left alone, the platform stops: its own velocity (none) comes back.
        StepSeconds(0.5);
        const auto& platformBody = *platform.Object().FindComponent<RigidBody2D>();
        // The speed the platform had while sliding came from its moving transform. Once that
        // stops, none of it may remain.
        EXPECT_EQ(platformBody.Velocity(), Vec2(0.0f, 0.0f));
        EXPECT_NEAR(X(platform), 3.0f, 0.03f);
    }
}

TEST_F(MovingPlatformTest, AJumpOfTheTransformMovesTheBodyWithoutFlingingWhatRestsOnIt) {
    StepSeconds(0.5);
    // Read as movement, 3 units in one step of 0.02 seconds would be a speed of 150. Such a jump
    // must count as a teleport, which leaves the velocity at zero.
    platform.GetTransform().SetPosition(Vec3(0.0f, -3.0f, 0.0f));
    engine.Step(0.02);
    const auto& platformBody = *platform.Object().FindComponent<RigidBody2D>();
    EXPECT_EQ(platformBody.Position(), Vec2(0.0f, -3.0f));
    EXPECT_EQ(platformBody.Velocity(), Vec2(0.0f, 0.0f));
    const auto& crateBody = *crate.Object().FindComponent<RigidBody2D>();
    // One step of gravity gives only about 9.81 * 0.02 = 0.2 downwards, so a limit of 1 tells
    // falling apart from being dragged down.
    EXPECT_GT(crateBody.Velocity().y, -1.0f) << "the crate falls; it is not thrown down";
}

}  // namespace
}  // namespace tf::testing
