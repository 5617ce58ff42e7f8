/*
 * Checks, level by level, that walkers rest with both feet on the ground. Each case loads the game
 * scene, replaces the manager's level list with the single level named by the parameter and lets
 * two seconds pass. It then compares each foot's height with a ray cast down from just above it,
 * and checks that the animator's foot goals are at full weight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "app/GameSession.h"
#include "flow/GameplayManager.h"
#include "helpers/PhysicsUtils.h"
#include "helpers/SingletonHelper.h"
#include "objects/IKControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"
#include "tests/support/StartGameContent.h"

namespace tf::testing {
namespace {

// Where the ground lies under a foot: the first solid hit, not on the walker itself, of a ray
// from a little above the foot.
float GroundUnder(Engine& engine, const Transform& foot, const RigidBody2D& own) {
    const Vec3 at = foot.Position();
    ContactFilter2D filter;
    filter.useTriggers = QueryTriggers2D::Ignore;
    // The ray starts 0.2 above the foot and is 0.5 long, so it ends 0.3 below: a foot at y = 1.0
    // is searched from 1.2 down to 0.7. Starting above still finds the floor when the foot has
    // sunk slightly into it.
    auto hits = PhysicsUtils::RaycastNonAlloc(engine, Vec2(at.x, at.y + 0.2f), Vec2(0.0f, -1.0f),
                                              0.5f, filter, &engine.System<PhysicsWorld2D>());
    for (const RaycastHit2D& hit : hits) {
        // The walker's own colliders can lie on the ray, and a hit on them would pass for ground.
        if (hit.rigidBody.Get() != &own) {
            return hit.point.y;
        }
    }
    // Far below any foot, so a missing floor fails the height comparison instead of matching by
    // chance.
    return -1000.0f;
}

// The parameter is the level's path within the content directory.
class WalkerLegsTest : public SceneTest, public ::testing::WithParamInterface<const char*> {};

// The game with one level, left alone for two seconds: its walkers stand on their legs.
TEST_P(WalkerLegsTest, EveryWalkerStandsWithItsFeetOnTheTunnelFloor) {
    ContentLibrary& library = StartGameContent(engine, TUNNELFALL_CONTENT_DIR);
    auto scene = library.LoadScene(GameSession::ScenePath);
    ASSERT_TRUE(scene.Ok()) << Describe(scene.Errors());
    auto* manager = GetScene().FindComponentOfType<GameplayManager>(true);
    ASSERT_NE(manager, nullptr);
    // The list is replaced before the first step, so the frames that follow play this level.
    manager->SetLevelsTemplates({TemplateRef(library, GetParam())});
    StepSeconds(2.0);

    const std::vector<IKControl*> walkers = GetScene().FindComponentsOfType<IKControl>();
    // Without this, a level with no walkers would pass with nothing checked.
    ASSERT_FALSE(walkers.empty());
    for (IKControl* walker : walkers) {
        const std::string name = walker->Object().Path();
        const auto* body = walker->Object().FindComponent<RigidBody2D>();
        const auto* animator = walker->Object().FindComponent<Animator>();
        ASSERT_NE(walker->Object().FindComponent<Rig>(), nullptr) << name;
        EXPECT_FALSE(walker->IsFalling()) << name;
        for (const Ref<Transform>& foot : {walker->leftFoot, walker->rightFoot}) {
            ASSERT_TRUE(foot.Present()) << name;
            EXPECT_NEAR(foot->Position().y, GroundUnder(engine, *foot, *body), 0.01f) << name;
        }
        // Exact comparison is meant: the weight has to have reached full, not merely come close.
        EXPECT_EQ(animator->GetIKPositionWeight(Animator::IKGoal::LeftFoot), 1.0f) << name;
        EXPECT_EQ(animator->GetIKPositionWeight(Animator::IKGoal::RightFoot), 1.0f) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkerLegsTest,
                         ::testing::Values("levels/level04.json", "levels/level05.json",
                                           "levels/level06.json", "levels/level07.json",
                                           "levels/level08.json", "levels/level09.json",
                                           "levels/level10.json"),
                         [](const ::testing::TestParamInfo<const char*>& caseInfo) {
                             std::string name = caseInfo.param;
                             // Test names may not hold slashes or dots. Skipping the 7 characters
                             // of "levels/" and taking the next 7 turns "levels/level04.json" into
                             // "level04".
                             return name.substr(7, 7);
                         });

}  // namespace
}  // namespace tf::testing
