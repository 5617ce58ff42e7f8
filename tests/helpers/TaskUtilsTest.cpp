/*
 * Checks the waits that let coroutines pause for seconds, updates or frames, and the host object
 * they depend on. The fixture starts the engine with the host, and the tests step frames by hand
 * to see when each task completes. Time scale affects the scaled waits alone. Once the host is
 * gone, new waits come back cancelled, while those already running stay pending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "helpers/SingletonHelper.h"
#include "helpers/TaskUtils.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

class TaskUtilsTest : public SceneTest {
protected:
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
    }

    // Frames of 1/60 s until the task is done (at most ten seconds of frames).
    int FramesUntilDone(const Task& task) {
        int frames = 0;
        // The limit keeps a wait that never ends from hanging the run: the method then returns
        // 600, which the callers' checks refuse.
        while (!task.IsCompleted() && frames < 600) {
            engine.Step(Frame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(TaskUtilsTest, StartUpCreatesOneHostThatSurvivesSceneLoads) {
    ASSERT_NE(SingletonHelper::Instance(engine), nullptr);
    SceneObject* host = SingletonHelper::HostObject(engine);
    EXPECT_EQ(host->Name(), "GameHelpers");
    // A second start-up finds the host in place and must not add another.
    engine.RunStartup();
    EXPECT_EQ(GetScene().FindComponentsOfType<SingletonHelper>().size(), 1u);

    Create("Level");
    engine.UnloadScene();
    EXPECT_EQ(SingletonHelper::HostObject(engine), host);
    // "Level" is gone with the unloaded scene, so the host is the one root left.
    EXPECT_EQ(GetScene().Roots().size(), 1u);
}

// Even a wait of zero or negative length leaves its caller pending first and ends within two
// frames.
TEST_F(TaskUtilsTest, NoWaitIsCompleteWhenItReturns) {
    const std::function<Task()> waits[] = {
        [this] { return TaskUtils::WaitForSeconds(engine, 0.0f); },
        [this] { return TaskUtils::WaitForSeconds(engine, -1.0f); },
        [this] { return TaskUtils::WaitForSecondsRealtime(engine, 0.0f); },
        [this] { return TaskUtils::WaitForUpdate(engine); },
        [this] { return TaskUtils::WaitForFixedUpdate(engine); },
        [this] { return TaskUtils::WaitForEndOfFrame(engine); },
    };
    for (const auto& wait : waits) {
        Task task = wait();
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_LE(FramesUntilDone(task), 2);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(TaskUtilsTest, ScaledWaitPausesWithTheTimeScaleAndRealtimeDoesNot) {
    // Scaled time runs for 1 s, stands still for 4 s, then adds 0.9 s, making 1.9 of 2 s. The last
    // step brings it to 2 s, with one extra frame to absorb rounding. The realtime wait is over
    // after the first two seconds, pause included.
    Task scaled = TaskUtils::WaitForSeconds(engine, 2.0f);
    Task realtime = TaskUtils::WaitForSecondsRealtime(engine, 2.0f);
    StepSeconds(1.0);
    engine.GetTime().SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_TRUE(realtime.IsCompletedSuccessfully());
    StepSeconds(3.0);
    EXPECT_FALSE(scaled.IsCompleted());

    engine.GetTime().SetTimeScale(1.0f);
    StepSeconds(0.9);
    EXPECT_FALSE(scaled.IsCompleted());
    StepSeconds(0.1 + Frame);
    EXPECT_TRUE(scaled.IsCompletedSuccessfully());
}

TEST_F(TaskUtilsTest, RealtimeFlagChoosesTheClock) {
    // At half speed, one real second takes 60 frames and one scaled second takes 120, so the two
    // clocks can't be confused.
    engine.GetTime().SetTimeScale(0.5f);
    EXPECT_EQ(FramesUntilDone(TaskUtils::WaitForSeconds(engine, 1.0f, true)),
              FramesUntilDone(TaskUtils::WaitForSecondsRealtime(engine, 1.0f)));
    EXPECT_EQ(FramesUntilDone(TaskUtils::WaitForSeconds(engine, 1.0f, false)),
              FramesUntilDone(TaskUtils::WaitForSeconds(engine, 1.0f)));
    EXPECT_EQ(FramesUntilDone(TaskUtils::WaitForSeconds(engine, 1.0f, true)), 60);
    EXPECT_EQ(FramesUntilDone(TaskUtils::WaitForSeconds(engine, 1.0f, false)), 120);
}

// Runs at once up to the co_await. It holds references, so the engine and the string must outlive
// the task. Awaiting a cancelled wait throws, which leads to the second outcome.
Task AwaitOneSecond(Engine& engine, std::string& outcome) {
    try {
        co_await TaskUtils::WaitForSeconds(engine, 1.0f);
        outcome = "done";
    } catch (const TaskCancelledError&) {
        outcome = "cancelled";
    }
}

TEST_F(TaskUtilsTest, AwaitingCodeContinuesAfterTheWait) {
    std::string outcome;
    Task routine = AwaitOneSecond(engine, outcome);
    StepSeconds(0.5);
    EXPECT_EQ(outcome, "");
    StepSeconds(0.6);
    EXPECT_EQ(outcome, "done");
    EXPECT_TRUE(routine.IsCompletedSuccessfully());
}

TEST_F(TaskUtilsTest, WithoutALiveHostEveryWaitIsCancelledAtOnce) {
    // No frame is stepped after Destroy, so waits are refused from that call on.
    GetScene().Destroy(*SingletonHelper::HostObject(engine));
    EXPECT_TRUE(TaskUtils::WaitForSeconds(engine, 1.0f).IsCancelled());
    EXPECT_TRUE(TaskUtils::WaitForSecondsRealtime(engine, 1.0f).IsCancelled());
    EXPECT_TRUE(TaskUtils::WaitForUpdate(engine).IsCancelled());
    EXPECT_TRUE(TaskUtils::WaitForFixedUpdate(engine).IsCancelled());
    EXPECT_TRUE(TaskUtils::WaitForEndOfFrame(engine).IsCancelled());

    std::string outcome;
    AwaitOneSecond(engine, outcome);
    EXPECT_EQ(outcome, "cancelled");
}

TEST_F(TaskUtilsTest, WaitsInFlightNeverCompleteOnceTheHostIsGone) {
    std::string outcome;
    Task routine = AwaitOneSecond(engine, outcome);
    StepFrames(1);
    GetScene().Destroy(*SingletonHelper::HostObject(engine));
    StepSeconds(2.0);
    // Neither "done" nor "cancelled": after twice the waiting time the coroutine hasn't resumed at
    // all, so its catch block hasn't run either.
    EXPECT_EQ(outcome, "");
    EXPECT_FALSE(routine.IsCompleted());
}

}  // namespace
}  // namespace tf::testing
