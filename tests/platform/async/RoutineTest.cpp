/*
 * Runs coroutines on a host component and steps the engine by hand to check when each kind of wait
 * ends and what ends a routine early. Most tests start Count, which raises steps once per finished
 * wait, and then compare steps with the frames or seconds stepped. Since steps belongs to the
 * fixture, routines running side by side add to the same number.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/async/RoutineScheduler.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

struct Host : Behaviour {};

class RoutineTest : public SceneTest {
protected:
    Host& host = Create("Host").AddComponent<Host>();
    int steps = 0;

    // The step is counted after the wait, so steps tells how many waits have ended, not how many
    // began. The instruction is taken by value because the coroutine outlives the call that passed
    // it.
    Routine Count(WaitInstruction instruction, int times) {
        for (int i = 0; i < times; ++i) {
            co_yield instruction;
            ++steps;
        }
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    // The variable comes in as a parameter and not as a capture: captures live in the lambda
    // object, while the coroutine keeps its parameters itself.
    auto routine = [](int& ran) -> Routine {
        ran = 1;
        co_yield WaitInstruction::NextFrame();
        ran = 2;
    };
    int ran = 0;
    ASSERT_TRUE(StartRoutine(host, routine(ran)));
    EXPECT_EQ(ran, 1);
    engine.Step(Frame);
    EXPECT_EQ(ran, 2);
}

TEST_F(RoutineTest, WaitsEndInTheirSlots) {
    // Even a wait of zero seconds takes one frame, and 0.1 s takes six frames of 1/60 s.
    struct Case {
        WaitInstruction instruction;
        int framesUntilDone;
    } cases[] = {
        {WaitInstruction::NextFrame(), 1},  {WaitInstruction::Seconds(0.0), 1},
        {WaitInstruction::Seconds(0.1), 6}, {WaitInstruction::RealSeconds(0.1), 6},
        {WaitInstruction::EndOfFrame(), 1},
    };
    for (auto& c : cases) {
        steps = 0;
        StartRoutine(host, Count(c.instruction, 1));
        int frames = 0;
        // The limit turns a wait that never ends into a failed check and not a hanging test.
        while (steps == 0 && frames < 100) {
            engine.Step(Frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << static_cast<int>(c.instruction.kind);
    }
}

TEST_F(RoutineTest, PhysicsStepWaitEndsAfterTheNextStep) {
    StartRoutine(host, Count(WaitInstruction::PhysicsStep(), 1));
    // One step of 0.01 s is too short to bring on a physics step; the second one completes it.
    engine.Step(0.01);
    EXPECT_EQ(steps, 0);
    engine.Step(0.01);
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    engine.GetTime().SetTimeScale(0.0f);
    StartRoutine(host, Count(WaitInstruction::Seconds(0.5), 1));
    StepSeconds(2.0);
    EXPECT_EQ(steps, 0);
    StartRoutine(host, Count(WaitInstruction::RealSeconds(0.5), 1));
    StartRoutine(host, Count(WaitInstruction::PhysicsStep(), 1));
    StepSeconds(0.6);
    // Only the real-time wait has ended. The other two need game time and end after the scale is
    // restored, which makes three.
    EXPECT_EQ(steps, 1);
    engine.GetTime().SetTimeScale(1.0f);
    StepSeconds(0.6);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    StartRoutine(host, Count(WaitInstruction::NextFrame(), 100));
    StepFrames(2);
    EXPECT_EQ(steps, 2);

    host.Object().SetActive(false);
    // An inactive host refuses new routines, and switching it on again does not revive the old
    // one, so steps stays at 2.
    EXPECT_FALSE(StartRoutine(host, Count(WaitInstruction::NextFrame(), 1)));
    StepFrames(2);
    host.Object().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(steps, 2);

    Host& other = Create("Other").AddComponent<Host>();
    StartRoutine(other, Count(WaitInstruction::NextFrame(), 100));
    GetScene().Destroy(other.Object());
    StepFrames(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, DisabledHostKeepsRunning) {
    StartRoutine(host, Count(WaitInstruction::NextFrame(), 3));
    // Disabling affects the component only; its object stays active, and that is what routines
    // depend on.
    host.SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
    auto failing = []() -> Routine {
        co_yield WaitInstruction::NextFrame();
        throw std::runtime_error("routine broke");
    };
    StartRoutine(host, failing());
    // The first frame resumes the routine into its throw, and the second shows that it is not
    // resumed again, which would log twice.
    StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Host.routine on \"Host\": routine broke"), 1);
    EXPECT_EQ(engine.System<RoutineScheduler>().RunningCount(), 0);
}

}  // namespace
}  // namespace tf::testing
