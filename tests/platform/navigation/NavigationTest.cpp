/*
 * Puts navigation agents on small flat floors and checks where their simulated positions end up,
 * and gives the mesh builder bad input to check the reason it reports. The walking tests hand the
 * crowd a mesh, place an agent on a scene object of its own, request a path and step the engine
 * before reading the position. The crowd, the agent and the error log belong to one engine per
 * fixture, so a change of mesh acts on agents already created. Checks made without a step in
 * between test what a call does at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/navigation/internal/RecastHooks.h"
#include "tests/support/FlatFloor.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

const Vec3 Reach(0.5f, 1.0f, 0.5f);

class NavigationTest : public SceneTest {
protected:
    NavigationCrowd& Crowd() { return engine.System<NavigationCrowd>(); }

    // The object is placed before the component is added, so the agent finds its starting point
    // when it is attached.
    NavigationAgent& Walker(Vec3 at) {
        SceneObject& object = Create("Walker");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavigationAgent>();
    }

    // Height is left out, because an agent seated on the mesh takes the mesh's height and not the
    // one it was given.
    static float Horizontal(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
    // An agent half a second into its walk from one end of a corridor 10 m long to the other.
    NavigationAgent& WalkingTheCorridor() {
        Crowd().SetMesh(FlatFloor(-5, 5, -1, 1).Mesh());
        NavigationAgent& agent = Walker(Vec3(-4.0f, 0.0f, 0.0f));
        agent.RequestPath(Vec3(4.0f, 0.0f, 0.0f));
        StepSeconds(0.5);
        return agent;
    }
};

// Debian's Recast and Detour keep their assertions, which would end the game unless their hooks
// are found when the build is configured.
TEST(RecastHooksTest, TheDesktopLibrariesReportTheirAssertionsThroughTheHooks) {
    EXPECT_TRUE(RecastHooks::Available());
}

TEST_F(NavigationTest, BadGeometryIsRefusedWithAReasonAndNeverReachesRecast) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const FlatFloor floor(0, 4, -1, 1);
    // A floor under a ceiling 0.5 above it: lower than the walker.
    std::vector<Vec3> tunnel = floor.points;
    // The copies get indices 4 to 7. The tunnel case lists their triangles in reverse order (4, 6,
    // 5), so the ceiling faces the other way from the floor.
    for (const Vec3& p : floor.points) {
        tunnel.push_back(p + Vec3(0.0f, 0.5f, 0.0f));
    }
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        std::vector<std::int32_t> triangles;
        NavigationSettings settings;
        const char* reason;
    };
    // The settings case pairs this with the good floor, so only the cell size can be the reason
    // for the refusal.
    NavigationSettings tiny;
    tiny.cellSize = 0.0f;
    // Each reason is a part of the expected message. In the degenerate case the first triangle has
    // its corners on one line and the second repeats a corner, so neither has an area.
    const Case cases[] = {
        {"empty", {}, {}, {}, "no triangle with an area"},
        {"ragged", floor.points, {0, 1, 2, 0}, {}, "not a multiple of 3"},
        {"index", floor.points, {0, 1, 7}, {}, "names point 7 of 4"},
        {"negative index", floor.points, {0, -1, 2}, {}, "names point -1"},
        {"nan", {Vec3(0), Vec3(nan, 0, 0), Vec3(1, 0, 1)}, {0, 1, 2}, {}, "point 1 is not finite"},
        {"degenerate",
         {Vec3(0), Vec3(1, 0, 1), Vec3(2, 0, 2)},
         {0, 1, 2, 0, 0, 1},
         {},
         "no triangle with an area"},
        {"narrow tunnel",
         tunnel,
         {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6},
         {},
         "no floor is wide and high enough"},
        {"settings", floor.points, floor.triangles, tiny, "cellSize must lie in"},
        {"huge",
         {Vec3(-9e4f, 0, -9e4f), Vec3(-9e4f, 0, 9e4f), Vec3(9e4f, 0, 9e4f)},
         {0, 1, 2},
         {},
         "voxel columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavigationBuild build = NavigationBuilder(c.settings).Build(c.points, c.triangles);
        EXPECT_FALSE(build.Ok());
        EXPECT_NE(build.Message().find(c.reason), std::string::npos) << build.Message();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NavigationTest, AnAgentWalksItsPathWithoutMovingItsObject) {
    Crowd().SetMesh(FlatFloor(-5, 5, -1, 1).Mesh());
    NavigationAgent& agent = Walker(Vec3(-4.0f, 0.3f, 0.0f));
    agent.speed = 2.0f;
    ASSERT_TRUE(agent.OnMesh());
    EXPECT_NEAR(agent.SimulatedPosition().y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.RequestPath(Vec3(4.0f, 0.3f, 0.0f)));
    StepSeconds(2.0);
    const float walked = agent.SimulatedPosition().x + 4.0f;
    // Two seconds at speed 2 cover at most 4 m; the lower bound leaves up to 1 m for speeding up.
    EXPECT_GT(walked, 3.0f);
    EXPECT_LT(walked, 4.0f + 0.01f);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(-4.0f, 0.3f, 0.0f));
    // Five seconds in all allow 10 m for a path of 8 m.
    StepSeconds(3.0);
    EXPECT_LT(Horizontal(agent.SimulatedPosition(), Vec3(4.0f, 0.0f, 0.0f)), 0.2f);
}

TEST_F(NavigationTest, AStoppedAgentStandsAndGoesOnWhenCleared) {
    NavigationAgent& agent = WalkingTheCorridor();
    agent.SetStopped(true);
    // Time to brake before the held position is taken.
    StepSeconds(0.5);
    const Vec3 held = agent.SimulatedPosition();
    StepSeconds(1.0);
    EXPECT_LT(Horizontal(agent.SimulatedPosition(), held), 0.05f);
    agent.SetStopped(false);
    StepSeconds(1.0);
    EXPECT_GT(agent.SimulatedPosition().x, held.x + 1.0f);
}

TEST_F(NavigationTest, AgentsWaitForAMeshAndAreSeatedAgainOnEachNewOne) {
    NavigationAgent& agent = Walker(Vec3(-4.0f, 0.2f, 0.0f));
    // Requested while there is no mesh and never repeated: the walk below shows that the goal is
    // kept until a mesh comes, and across the change of mesh.
    agent.RequestPath(Vec3(4.0f, 0.0f, 0.0f));
    StepSeconds(0.5);
    EXPECT_FALSE(agent.OnMesh());
    EXPECT_EQ(agent.SimulatedPosition(), Vec3(-4.0f, 0.2f, 0.0f));
    Crowd().SetMesh(FlatFloor(-5, 5, -1, 1).Mesh());
    EXPECT_TRUE(agent.OnMesh());
    StepSeconds(1.0);
    const Vec3 before = agent.SimulatedPosition();
    EXPECT_GT(before.x, -3.0f);
    // The same floor a little higher: the agent stays where it was and walks on.
    Crowd().SetMesh(FlatFloor(-5, 5, -1, 1, 0.1f).Mesh());
    // No step since the new mesh, so the agent was seated again within SetMesh itself.
    EXPECT_LT(Horizontal(agent.SimulatedPosition(), before), 0.05f);
    EXPECT_NEAR(agent.SimulatedPosition().y, 0.1f, 0.06f);
    StepSeconds(4.0);
    EXPECT_LT(Horizontal(agent.SimulatedPosition(), Vec3(4.0f, 0.0f, 0.0f)), 0.2f);
    // Without a mesh it waits where it stood.
    Crowd().SetMesh(nullptr);
    const Vec3 waiting = agent.SimulatedPosition();
    StepSeconds(0.5);
    EXPECT_EQ(agent.SimulatedPosition(), waiting);
}

TEST_F(NavigationTest, ADisabledAgentLeavesTheCrowdAndComesBackWhereItWas) {
    NavigationAgent& agent = WalkingTheCorridor();
    agent.SetEnabled(false);
    const Vec3 left = agent.SimulatedPosition();
    StepSeconds(0.5);
    EXPECT_EQ(agent.SimulatedPosition(), left);
    agent.SetEnabled(true);
    EXPECT_LT(Horizontal(agent.SimulatedPosition(), left), 0.05f);
    StepSeconds(0.5);
    // No new path was requested, so the goal outlasts being disabled.
    EXPECT_GT(agent.SimulatedPosition().x, left.x + 0.5f);
}

TEST_F(NavigationTest, NonsenseAgentValuesNeverReachDetour) {
    Crowd().SetMesh(FlatFloor(-5, 5, -1, 1).Mesh());
    NavigationAgent& agent = Walker(Vec3(-4.0f, 0.0f, 0.0f));
    agent.radius = std::numeric_limits<float>::quiet_NaN();
    agent.height = std::numeric_limits<float>::infinity();
    agent.speed = -2.0f;
    agent.acceleration = 1.0e30f;
    agent.RequestPath(Vec3(4.0f, 0.0f, 0.0f));
    StepSeconds(1.0);
    // A negative speed makes the agent stand still, not walk backwards.
    EXPECT_EQ(agent.SimulatedPosition().x, -4.0f);
    // Only the speed is put right; the agent must walk although radius, height and acceleration
    // are still nonsense.
    agent.speed = 2.0f;
    StepSeconds(1.0);
    EXPECT_GT(agent.SimulatedPosition().x, -3.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
