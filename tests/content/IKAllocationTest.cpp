/*
 * Counts the allocations made during the animation phase of 100 frames, with three walkers on a
 * small physics floor. One system switches counting on at the start of that phase and another
 * switches it off at its end, so the total leaves out physics and the other phases. The closing
 * checks on the walkers show that the zero comes from working passes, not idle ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "app/GameRegistry.h"
#include "helpers/SingletonHelper.h"
#include "objects/IKControl.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/SceneTest.h"
#include "tests/support/StartGameContent.h"

namespace tf::testing {
namespace {

// First and last in the animation slot: counting covers every rig pose and IK pass.
class CountFrom final : public EngineSystem {
public:
    int Order() const override { return INT_MIN; }
    void Animation() override { AllocationCount::SetCounting(true); }
};
class CountTo final : public EngineSystem {
public:
    int Order() const override { return INT_MAX; }
    void Animation() override { AllocationCount::SetCounting(false); }
};

// Three of the game's own walkers patrolling a walled floor with a slope in it.
TEST(IKAllocation, TheIKPassesOfWalkingWalkersAllocateNothingOnceWarm) {
    LogCapture log;
    Engine engine;
    ContentLibrary& library = StartGameContent(engine, TUNNELFALL_CONTENT_DIR);
    // Each entry is a name, centre, size and roll. The floor's top lies at y = -0.5 + 1.0 / 2 = 0,
    // the walls' inner faces at x = -5.5 and 5.5, and the tilted block's top climbs from about
    // 0.08 to 0.50.
    for (const auto& [name, at, size, roll] :
         {std::tuple{"Floor", Vec2(0.0f, -0.5f), Vec2(12.0f, 1.0f), 0.0f},
          std::tuple{"Slope", Vec2(1.5f, -0.2f), Vec2(2.0f, 1.0f), 12.0f},
          std::tuple{"LeftWall", Vec2(-6.0f, 1.0f), Vec2(1.0f, 3.0f), 0.0f},
          std::tuple{"RightWall", Vec2(6.0f, 1.0f), Vec2(1.0f, 3.0f), 0.0f}}) {
        SceneObject& block = engine.GetScene().CreateObject(name);
        block.GetTransform().SetPosition(Vec3(at, 0.0f));
        block.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, roll));
        block.AddComponent<BoxCollider2D>().SetSize(size);
    }
    std::vector<IKControl*> controls;
    for (int i = 0; i < 3; ++i) {
        auto walker = library.Instantiate("actors/walker.json");
        ASSERT_TRUE(walker.Ok()) << Describe(walker.Errors());
        // Starts at x = -3, -1 and 1; the third is above the slope, whose top there is about 0.2,
        // below the starting height of 0.35.
        walker.Value()->GetTransform().SetPosition(
            Vec3(-3.0f + 2.0f * static_cast<float>(i), 0.35f, 0.0f));
        controls.push_back(walker.Value()->FindComponent<IKControl>());
        ASSERT_NE(controls.back(), nullptr);
    }
    engine.AddSystem(std::make_unique<CountFrom>());
    engine.AddSystem(std::make_unique<CountTo>());
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(1.0 / 60.0);
    }
    // The counting systems already ran in the 120 warm-up frames, so the total may hold those
    // allocations and only the difference counts.
    const long before = AllocationCount::Total();
    for (int frame = 0; frame < 100; ++frame) {
        engine.Step(1.0 / 60.0);
    }
    AllocationCount::SetCounting(false);
    EXPECT_EQ(AllocationCount::Total() - before, 0);
    // The passes did their work: each walker stands on placed feet.
    for (IKControl* control : controls) {
        const Animator* animator = control->Object().FindComponent<Animator>();
        // Read once, after the last frame: changing the start positions or frame counts could
        // catch a walker at another moment of its patrol.
        EXPECT_FALSE(control->IsFalling());
        EXPECT_EQ(animator->GetIKPositionWeight(Animator::IKGoal::LeftFoot), 1.0f);
        EXPECT_GT(animator->GetFloat("Speed"), 0.5f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    engine.GetScene().DestroyEverything();
}

}  // namespace
}  // namespace tf::testing
