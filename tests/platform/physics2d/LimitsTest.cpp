#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsLimits2D.h"

namespace tf::testing {
namespace {

// Values far past what Box2D takes: once they reached it and aborted the whole program.
class LimitsTest : public PhysicsScene {};

TEST_F(LimitsTest, ShapesAtTheLimitsStepWithoutAborting) {
    constexpr float size = PhysicsLimits2D::MaxSize;
    constexpr float far = PhysicsLimits2D::MaxPosition;
    // A slab the size of a city lands on a floor as large, at the world's far corner.
    const float floorTop = -far + size;
    Box("Floor", Vec2(far - size, floorTop - size * 0.5f), Vec2(size, size));
    // Half of the height of 1000 is 500, so the slab starts 1 above the floor and should settle
    // with its centre at floorTop + 500.
    auto& slab = Box("Slab", Vec2(far - size, floorTop + 501.0f), Vec2(size, 1000.0f), true);
    // A small circle far from its body's origin: the inertia about the origin dwarfs the one
    // about the centre of mass.
    SceneObject& holder = Place("Holder", Vec2(0.0f, 0.0f));
    holder.AddComponent<RigidBody2D>().SetGravityScale(0.0f);
    auto& pebble = holder.AddComponent<CircleCollider2D>();
    pebble.SetRadius(0.01f);
    // A disc's inertia about its centre is half its mass times the radius squared, here 0.00005
    // times the mass. The offset adds mass times MaxSize squared, and in floats the small part can
    // vanish beside that.
    pebble.SetOffset(Vec2(size, 0.0f));
    StepFrames(120);
    EXPECT_NEAR(Y(slab), floorTop + 500.0f, 1.0f);
    // A breakdown in the mass data would show up here as NaN or infinity.
    EXPECT_TRUE(std::isfinite(Y(pebble)));
}

TEST_F(LimitsTest, PlayPastTheLimitsIsClampedWithOneWarningNamingTheObject) {
    auto& crate = Box("Crate", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), true);
    auto& body = *crate.Object().FindComponent<RigidBody2D>();
    // Without gravity the crate moves only when the test moves it, so the bounds below can be
    // compared directly.
    body.SetGravityScale(0.0f);
    Transform& transform = crate.GetTransform();

    // As a runaway tween would: grown, then carried off.
    transform.SetLocalScale(Vec3(1e20f, 3.0f, 1.0f));
    StepFrames(3);
    // The scale stays out of range for three frames, yet the warning comes once. Only x is cut
    // back, and the y scale of 3 survives.
    EXPECT_EQ(log.Count(LogLevel::Warning, "BoxCollider2D on \"Crate\": scale"), 1);
    EXPECT_NEAR(crate.WorldBounds().Size().x, PhysicsLimits2D::MaxScale, 1.0f);
    EXPECT_NEAR(crate.WorldBounds().Size().y, 3.0f, 1e-3f);

    // Back to normal size first, so that the next part tests the position alone.
    transform.SetLocalScale(Vec3(1.0f));
    transform.SetPosition(Vec3(-1e20f, 5.0f, 0.0f));
    StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "RigidBody2D on \"Crate\": position"), 1);
    EXPECT_NEAR(crate.WorldBounds().Center().x, -PhysicsLimits2D::MaxPosition, 0.1f);
    EXPECT_NEAR(crate.WorldBounds().Center().y, 5.0f, 0.1f);

    body.SetVelocity(Vec2(0.0f, 1e30f));
    body.SetAngularVelocity(-1e30f);
    // Read back before any step, so the setters themselves must clamp rather than leave it to the
    // simulation.
    EXPECT_EQ(body.Velocity(), Vec2(0.0f, PhysicsLimits2D::MaxSpeed));
    EXPECT_FLOAT_EQ(body.AngularVelocity(), -PhysicsLimits2D::MaxAngularSpeed);
    EXPECT_EQ(log.Count(LogLevel::Warning, "RigidBody2D on \"Crate\": velocity"), 1);
    StepFrames(3);
    EXPECT_TRUE(std::isfinite(body.Position().y));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
