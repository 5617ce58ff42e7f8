/*
 * Drives a physics ball with AgentController, which steers the body after the simulated position
 * of a NavigationAgent on a child object. Tests set the target, step whole frames, then read the
 * body's velocity, the agent's stopped state and the time of the next path request. They cover the
 * acceleration and speed limits, stopping near the target, the spacing of path requests, and
 * disabling and enabling. Walker builds the rig and must run first, since it also fills in the
 * body and agent pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "objects/AgentController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"
#include "tests/support/FlatFloor.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// One frame of this length carries one physics step, so an acceleration of 10 changes the speed by
// at most 10 x 0.02 = 0.2 per frame.
constexpr double Step = 0.02;

// A floating ball (no gravity, nothing to touch) steered after an agent on a long floor.
class AgentControllerTest : public SceneTest {
protected:
    AgentController& Walker(Vec3 at, bool onMesh = true) {
        if (onMesh) {
            engine.System<NavigationCrowd>().SetMesh(FlatFloor(-60, 60, -2, 2).Mesh());
        }
        // Holds back waking until the function returns, so the controller finds the body and the
        // child's agent already in place.
        Scene::ConstructionBatch batch(GetScene());
        SceneObject& object = Create("Walker");
        object.GetTransform().SetPosition(at);
        body_ = &object.AddComponent<RigidBody3D>();
        body_->SetUseGravity(false);
        object.AddComponent<SphereCollider3D>().SetRadius(0.3f);
        SceneObject& feet = Create("Feet", &object);
        agent_ = &feet.AddComponent<NavigationAgent>();
        return object.AddComponent<AgentController>();
    }

    static float Horizontal(Vec3 v) { return glm::length(Vec2(v.x, v.z)); }

    // Both pointers are owned by the scene and belong to the latest Walker call; destroying that
    // walker leaves them dangling until the next call.
    RigidBody3D* body_ = nullptr;
    NavigationAgent* agent_ = nullptr;
};

TEST_F(AgentControllerTest, FindsItsAgentAndBodyAndLeavesTheAgentItsOwnWalk) {
    AgentController& controller = Walker(Vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(controller.agent.Get(), agent_);
    EXPECT_EQ(controller.rb.Get(), body_);
    EXPECT_EQ(controller.maxSpeed, 10.0f);
    EXPECT_EQ(controller.acceleration, 10.0f);
    EXPECT_EQ(controller.recalcPathPeriod, 0.5f);
}

TEST_F(AgentControllerTest, FromRestTheBodyReachesTopSpeedAfterOneSecondAndNeverExceedsIt) {
    AgentController& controller = Walker(Vec3(-50.0f, 0.3f, 0.0f));
    controller.target = Vec3(50.0f, 0.0f, 0.0f);
    // An agent that runs well ahead, so the body is always steering at full speed.
    agent_->speed = 40.0f;
    agent_->acceleration = 4000.0f;
    float top = 0.0f;
    float atNearlyOne = 0.0f;
    for (int step = 1; step <= 100; ++step) {
        StepFrames(1, Step);
        const float speed = Horizontal(body_->Velocity());
        top = std::max(top, speed);
        // Step 48 is 0.96 s in, where gaining 0.2 per step gives 9.6. A reading under 9.9 shows
        // that the speed is built up gradually.
        atNearlyOne = step == 48 ? speed : atNearlyOne;
    }
    EXPECT_LT(atNearlyOne, 9.9f);
    EXPECT_NEAR(Horizontal(body_->Velocity()), 10.0f, 1e-3f);
    EXPECT_LE(top, 10.0f + 1e-4f);
    // Accelerating from rest at 10 for one second already covers about 5 units, so 4.5 is a loose
    // lower bound that proves the body really travels.
    EXPECT_GT(body_->GetTransform().Position().x, -50.0f + 4.5f);
}

TEST_F(AgentControllerTest, OneStepOfSteeringTowardsTheSimulatedPosition) {
    struct Case {
        const char* name;
        Vec3 offset;
        Vec3 velocity;
        float acceleration;
        Vec3 expected;
    };
    // With maxSpeed 10 and a 0.02 s step, "near" means within 0.2. An offset of 0.1 asks for 0.1 /
    // 0.02 = 5, which acceleration 1000 allows but acceleration 10 cuts to 0.2. In the capped case
    // 9.9 + 0.2 would be 10.1, so maxSpeed holds it at 10. The tiny offset is about 0.0085 long.
    const Case cases[] = {
        // Within 0.01 of the body: velocity (and facing) left as they are.
        {"tiny offset", Vec3(0.006f, 0.0f, 0.006f), Vec3(3, 0, 1), 10.0f, Vec3(3, 0, 1)},
        // Within maxSpeed x dt: the velocity that gets there in one step, if acceleration lets.
        {"near, free", Vec3(0.1f, 0.0f, 0.0f), Vec3(0), 1000.0f, Vec3(5, 0, 0)},
        {"near, limited", Vec3(0.1f, 0.0f, 0.0f), Vec3(0), 10.0f, Vec3(0.2f, 0, 0)},
        // Far: full speed along the offset, reached within the acceleration limit.
        {"far", Vec3(0.0f, 0.0f, 3.0f), Vec3(0), 10.0f, Vec3(0, 0, 0.2f)},
        {"far, capped", Vec3(3.0f, 0.0f, 0.0f), Vec3(9.9f, 0, 0), 10.0f, Vec3(10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts its ball at the same spot, so the previous one has to go first or the two
        // would collide.
        GetScene().DestroyEverything();
        StepFrames(1, Step);
        // No mesh: the agent stays where it is put.
        AgentController& controller = Walker(Vec3(0.0f, 0.3f, 0.0f), false);
        controller.acceleration = c.acceleration;
        // The target lies in a different direction from every offset, which separates the two
        // roles: velocity follows the agent's offset, facing follows the target.
        controller.target = Vec3(0.0f, 0.0f, -20.0f);
        const Quat facing = Transform::LookRotation(Vec3(1.0f, 0.0f, 0.0f));
        body_->SetRotation(facing);
        body_->SetVelocity(c.velocity + Vec3(0.0f, -1.0f, 0.0f));
        agent_->SetSimulatedPosition(Vec3(0.0f, 0.3f, 0.0f) + c.offset);
        StepFrames(1, Step);
        const Vec3 v = body_->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        // Vertical velocity belongs to physics.
        EXPECT_NEAR(v.y, -1.0f, 1e-4f);
        const bool turned = std::string(c.name) != "tiny offset";
        const Quat towardsTarget = Transform::LookRotation(Vec3(0.0f, 0.0f, -1.0f));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(body_->Rotation(), turned ? towardsTarget : facing)), 1.0f,
                    1e-4f);
    }
}

TEST_F(AgentControllerTest, WithinTheStoppingDistanceTheBodyStopsDeadAndAsksForNoPath) {
    AgentController& controller = Walker(Vec3(0.0f, 0.3f, 0.0f));
    agent_->stoppingDistance = 1.0f;
    // Horizontally this is about 0.85 away, inside the stopping distance of 1, though it is 4.7
    // higher. Height therefore must not count in the distance.
    controller.target = Vec3(0.6f, 5.0f, 0.6f);
    body_->SetVelocity(Vec3(2.0f, -3.0f, 1.0f));
    StepFrames(1, Step);
    // The stop clears the vertical speed of -3 as well, unlike ordinary steering, which leaves it
    // alone.
    EXPECT_EQ(body_->Velocity(), Vec3(0.0f));
    EXPECT_TRUE(agent_->IsStopped());
    const float next = controller.NextRecalcTime();
    // Two seconds outlast the 0.5 s period several times over, so an unchanged request time means
    // requests are held back and not merely not yet due.
    StepSeconds(2.0, Step);
    EXPECT_EQ(controller.NextRecalcTime(), next);
    EXPECT_EQ(body_->Velocity(), Vec3(0.0f));
    // The target moves away: the agent goes again and paths are asked for.
    controller.target = Vec3(10.0f, 0.0f, 0.0f);
    StepFrames(2, Step);
    EXPECT_FALSE(agent_->IsStopped());
    EXPECT_GT(controller.NextRecalcTime(), next);
    EXPECT_EQ(agent_->PathTarget(), controller.target);
}

TEST_F(AgentControllerTest, PathsAreAskedForAboutEveryPeriodFromWhereTheBodyWillBe) {
    // The gaps between requests are random; a fixed seed makes the run repeatable.
    Random::Shared().Seed(7);
    AgentController& controller = Walker(Vec3(-50.0f, 0.3f, 0.0f));
    // Moving about: the delegate sets the target every physics step.
    int calls = 0;
    controller.TargetDelegate = [&calls] {
        ++calls;
        // The z coordinate cycles through 0, 1 and -1, so comparing the agent's path target with
        // the current one would expose a stale target.
        return Vec3(50.0f, 0.0f, static_cast<float>(calls % 3) - 1.0f);
    };
    std::vector<float> requests;
    const double frame = 1.0 / 60.0;
    float last = controller.NextRecalcTime();
    for (int i = 0; i < 600; ++i) {
        StepFrames(1, frame);
        if (controller.NextRecalcTime() != last) {
            requests.push_back(static_cast<float>(engine.GetTime().ScaledTime()));
            last = controller.NextRecalcTime();
            EXPECT_EQ(agent_->PathTarget(), controller.target);
        }
    }
    EXPECT_EQ(calls, static_cast<int>(engine.GetTime().FixedStepCount()));
    // 600 frames last 10 s. Gaps of 0.55 s give about 18 requests and gaps of 0.45 s about 22,
    // with one to spare at the top.
    ASSERT_GE(requests.size(), 18u);
    EXPECT_LE(requests.size(), 23u);
    float shortest = 1.0f;
    float longest = 0.0f;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        shortest = std::min(shortest, requests[i] - requests[i - 1]);
        longest = std::max(longest, requests[i] - requests[i - 1]);
    }
    // The band [0.45, 0.55], read at frame boundaries.
    EXPECT_GE(shortest, 0.45f - 1e-4f);
    EXPECT_LE(longest, 0.55f + frame + 1e-4f);
    // Reading at frame boundaries can blur a constant gap by one frame, about 0.017 s. A spread
    // above 0.02 therefore shows that the gaps themselves vary.
    EXPECT_GT(longest - shortest, 0.02f);
}

TEST_F(AgentControllerTest, DisablingStopsAndSwitchesOffTheAgentAndEnablingAsksForAPathAgain) {
    AgentController& controller = Walker(Vec3(-50.0f, 0.3f, 0.0f));
    controller.target = Vec3(50.0f, 0.0f, 0.0f);
    StepSeconds(1.0, Step);
    controller.SetEnabled(false);
    EXPECT_TRUE(agent_->IsStopped());
    EXPECT_FALSE(agent_->Enabled());
    controller.SetEnabled(true);
    EXPECT_TRUE(agent_->Enabled());
    // Zero lies in the past, so a path is due at the first chance.
    EXPECT_EQ(controller.NextRecalcTime(), 0.0f);
    // Still stopped until a physics step finds the target far off; then a path at once.
    StepFrames(1, Step);
    EXPECT_FALSE(agent_->IsStopped());
    EXPECT_GT(controller.NextRecalcTime(), static_cast<float>(engine.GetTime().ScaledTime()));
}

}  // namespace
}  // namespace tf::testing
