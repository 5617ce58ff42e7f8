/*
 * Drops a ball under gravity and checks the speed an impact sound reports into a contact. The
 * reading comes from a body on a parent object, as it was before the latest physics step, and is 0
 * without such a body.
 */
#include <gtest/gtest.h>

#include "objects/ImpactSound.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// A falling ball whose impact sound sits on a child of the body's object, as on a character's
// drawing; a loose sound with no body anywhere above it.
class ImpactSoundTest : public SceneTest {
protected:
    ImpactSoundTest() {
        SceneObject& ball = Create("Ball");
        // The ball is off while it is put together, so the sound on the child wakes with the body
        // already in place above it.
        ball.SetActive(false);
        ball.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
        body = &ball.AddComponent<RigidBody2D>();
        ball.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        onChild = &Create("Drawing", &ball).AddComponent<ImpactSound>();
        ball.SetActive(true);
        loose = &Create("Loose").AddComponent<ImpactSound>();
    }

    RigidBody2D* body = nullptr;
    ImpactSound* onChild = nullptr;
    ImpactSound* loose = nullptr;
};

TEST_F(ImpactSoundTest, ReadsTheSpeedOfTheBodyAboveItAsOfTheLastStep) {
    const Vec2 up(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(onChild->SpeedInto(up), 0.0f) << "no step yet";
    StepFrames(30);
    const float falling = -body->Velocity().y;
    ASSERT_GT(falling, 2.0f) << "half a second of free fall";
    const float speed = onChild->SpeedInto(up);
    // After half a second one step adds only a small share of the speed, so a reading one step old
    // stays above 80 percent.
    EXPECT_GT(speed, 0.8f * falling) << "the body on its parent object";
    EXPECT_LE(speed, falling) << "the speed before the latest step, not after it";
    EXPECT_FLOAT_EQ(onChild->SpeedInto(-up), 0.0f) << "moving away from that contact";
    EXPECT_FLOAT_EQ(loose->SpeedInto(up), 0.0f) << "no body above it";
}

}  // namespace
}  // namespace tf::testing
