#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/Burrower.h"
#include "flow/Enemy.h"
#include "flow/Goal.h"
#include "helpers/SingletonHelper.h"
#include "objects/AgentController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/flow/RegisterPlayComponents.h"
#include "tests/support/GroundJson.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

std::filesystem::path ContentDir() {
    // Falls back to the working directory when the variable is unset.
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return std::filesystem::path(dir != nullptr ? dir : ".") / "content";
}

// The game's own burrower actor in a slab 8 wide whose top is at y = 0, with a cave dug along
// y = -2 from x = -3.5 to 3.5, and `more` (objects) beside it.
std::string Level(const std::string& more) {
    // The cave's position is relative to the ground's corner: (4, 6) from (-4, -8) is (0, -2) in
    // the world. Being 1.2 high, it is open from y = -2.6 to -1.4. `more` follows the last child
    // directly, so it must be empty or begin with a comma.
    return R"({"name": "Level", "children": [)" +
           GroundJson("-4, -8", "8, 8", MirroredGround,
                      R"({"name": "Cave", "position": [4, 6, 0], "components": [
          {"type": "BoxCollider2D", "size": [7, 1.2], "isTrigger": true},
          {"type": "Hole", "destroyOnFinish": true}]})") +
           R"(,
      {"name": "Burrower", "template": "actors/burrower.json", "position": [2.8, -2.3, 0]},
      {"name": "Character", "template": "actors/character.json", "position": [-2.8, -2.3, 0]})" +
           more + "]}";
}

class BurrowerTest : public SceneTest {
protected:
    BurrowerTest() : library(engine.System<ContentLibrary>()) {
        // The host that drives the dissolve sequence's waits.
        SingletonHelper::InstallStartupHook();
        // The startup hook has to be installed before this call, which runs the engine's startup.
        engine.RunStartup();
        library.SetRoot(ContentDir());
        RegisterPlayComponents(library);
        RegisterPhysics3DComponents(library.Components());
        RegisterNavigationComponents(library.Components());
    }

    // Makes the level the one that Find searches. A test that builds again must destroy the
    // earlier level itself, as level_ is simply pointed at the new one.
    SceneObject& Build(const std::string& text) {
        auto parsed = library.ParseTemplate("levels/test.json", text);
        EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        auto built = parsed.Value()->Instantiate();
        EXPECT_TRUE(built.Ok()) << Describe(built.Errors());
        level_ = built.Value();
        return *built.Value();
    }

    // The object must exist, since the result is dereferenced. To check that something is gone,
    // call FindChild on level_ and compare with null.
    SceneObject& Find(const char* path) { return *level_->FindChild(path); }
    Burrower& TheBurrower() { return *Find("Burrower/Body").FindComponent<Burrower>(); }
    RigidBody3D& Body() { return *Find("Burrower/Body").FindComponent<RigidBody3D>(); }

    ContentLibrary& library;
    // Not owned: the level belongs to the scene.
    SceneObject* level_ = nullptr;
};

TEST_F(BurrowerTest, ChasesTheCharacterInSightAndItsStandInFollowsInThePicturePlane) {
    Build(Level(""));
    // One frame is run first, and the navigation mesh is expected to exist after it.
    StepFrames(1);
    ASSERT_TRUE(engine.System<NavigationCrowd>().Mesh());
    const Enemy* enemy = Find("Burrower/StandIn").FindComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->Enabled());
    StepSeconds(1.5);
    EXPECT_TRUE(TheBurrower().SeesCharacter());
    const Vec3 body = Body().Position();
    // It started at x = 2.8 with the character to its left, so it must have covered more than half
    // a unit.
    EXPECT_LT(body.x, 2.8f - 0.5f);
    const Vec3 standIn = Find("Burrower/StandIn").GetTransform().Position();
    EXPECT_NEAR(standIn.x, body.x, 0.1f);
    EXPECT_NEAR(standIn.y, body.y, 0.1f);
    EXPECT_EQ(standIn.z, 0.0f);
    EXPECT_EQ(Find("Burrower/StandIn").FindComponent<RigidBody2D>()->Type(), BodyType2D::Kinematic);
}

TEST_F(BurrowerTest, GroundBetweenSendsItHome) {
    Build(Level(""));
    StepFrames(1);
    const Vec3 home = TheBurrower().Home();
    EXPECT_NEAR(home.x, 2.8f, 0.05f);
    // Any target other than home means that the character is in view. No frames run between the
    // placements below, so the bodies stay where they are put.
    EXPECT_NE(TheBurrower().ChooseTarget(), home);
    // A body in the way (another burrower, say) is no ground: it hides nothing.
    SceneObject& ball = Create("Ball");
    // Halfway between the burrower at x = 2.8 and the character at -2.8, at their height, so the
    // ball sits on the line of sight.
    ball.GetTransform().SetPosition(Vec3(0.0f, -2.3f, 0.0f));
    ball.AddComponent<RigidBody3D>().SetUseGravity(false);
    ball.AddComponent<SphereCollider3D>().SetRadius(0.4f);
    EXPECT_NE(TheBurrower().ChooseTarget(), home);
    // On top of the slab, with its ground between it and the cave.
    Body().SetPosition(Vec3(2.8f, 1.0f, 0.0f));
    // From (2.8, 1) to the character near (-2.8, -2.3), the line enters the slab at about x = 1.1
    // and meets the cave's roof at about x = -1.3, with solid ground between.
    EXPECT_EQ(TheBurrower().ChooseTarget(), home);
    EXPECT_FALSE(TheBurrower().SeesCharacter());
}

TEST_F(BurrowerTest, LiquidOnItsStandInFreezesAndDissolvesIt) {
    Build(Level(R"(, {"name": "Drop", "template": "actors/droplet.json",
                      "position": [2.8, -1.7, 0]})"));
    // The drop starts 0.6 above the burrower, inside the cave, and falls onto it.
    StepFrames(2);
    StepSeconds(0.2);
    // Checked while the body still exists: it is frozen first and removed only later in the
    // sequence.
    EXPECT_TRUE(Body().IsKinematic());
    StepSeconds(0.6);
    EXPECT_EQ(level_->FindChild("Burrower"), nullptr);
}

// Its stand-in is kinematic and the goal static, which Box2D never lets touch; the burrower
// still breaks a goal it runs into, once, and not one that only an enemy cannot break.
TEST_F(BurrowerTest, RunningIntoAGoalThatEnemiesDestroyLosesIt) {
    // The second pass is the control: the same run with the flag off must leave the goal's
    // material as it was.
    for (const bool destroyable : {true, false}) {
        SCOPED_TRACE(destroyable);
        Build(Level(std::string(R"(, {"name": "Goal", "template": "actors/goal.json",
                          "position": [0, -2.4, 0], "overrides": [{"type": "Goal",
                          "destroyableByEnemy": )") +
                    (destroyable ? "true" : "false") + "}]}"));
        const Goal* goal = Find("Goal").FindComponent<Goal>();
        const auto* look = Find("Goal").FindComponent<ShapeRenderer>();
        ASSERT_NE(look, nullptr);
        ASSERT_FALSE(look->sharedMaterials.empty());
        // Holding the pointer keeps the old material alive, so a replacement cannot reuse its
        // address and look unchanged.
        const std::shared_ptr<Material> before = look->sharedMaterials.front();
        StepFrames(2);
        StepSeconds(3.0);
        ASSERT_TRUE(goal != nullptr);
        // The goal's lost sequence greys it.
        EXPECT_EQ(look->sharedMaterials.front() != before, destroyable);
        // The next pass builds objects with the same names, so this level must be gone before
        // then.
        GetScene().DestroyImmediate(*level_);
        StepFrames(1);
    }
}

// A walker that is only steered (no burrower's sight): down a staircase of caves, each half a
// unit below the last, it drops off every ledge and arrives.
TEST_F(BurrowerTest, ASteeredWalkerDropsDownTheLedgesOfAStaircaseToItsTarget) {
    std::string steps;
    for (int k = 0; k < 4; ++k) {
        // Adding 4 and 8 turns world coordinates into ones relative to the ground's corner. Step 0
        // is centred at (-2.7, -2) in the world and step 3 at (2.1, -3.5). Caves 1.8 wide set 1.6
        // apart overlap by 0.2, which leaves the way open.
        const float x = -2.7f + 1.6f * static_cast<float>(k) + 4.0f;
        const float y = -2.0f - 0.5f * static_cast<float>(k) + 8.0f;
        steps += (k > 0 ? ", " : "") + std::string(R"({"name": "Step)") + std::to_string(k) +
                 R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                 R"(, 0], "components": [
                   {"type": "BoxCollider2D", "size": [1.8, 1.1], "isTrigger": true},
                   {"type": "Hole", "destroyOnFinish": true}]})";
    }
    Build(R"({"name": "Level", "children": [)" +
          GroundJson("-4, -8", "8, 8", MirroredGround, steps) +
          R"(,
      {"name": "Walker", "position": [-3.0, -2.25, 0], "components": [
        {"type": "RigidBody3D", "freezeRotationX": true, "freezeRotationY": true,
         "freezeRotationZ": true},
        {"type": "SphereCollider3D", "radius": 0.3},
        {"type": "NavigationAgent", "speed": 2, "stoppingDistance": 0.2},
        {"type": "AgentController", "maxSpeed": 2, "target": [2.4, -3.75, 0]}]}]})");
    StepFrames(1);
    ASSERT_TRUE(engine.System<NavigationCrowd>().Mesh());
    // The 5.4 units across take 2.7 seconds at full speed, which leaves ample time for the drops.
    StepSeconds(10.0);
    const Vec3 at = Find("Walker").GetTransform().Position();
    EXPECT_NEAR(at.x, 2.4f, 0.3f);
    // The last cave's floor is at -3.5 - 0.55 = -4.05, and a walker resting on it has its centre
    // one radius, 0.3, higher.
    EXPECT_NEAR(at.y, -4.05f + 0.3f, 0.1f);
}

}  // namespace
}  // namespace tf::testing
