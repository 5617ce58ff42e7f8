/*
 * Drives a real engine with chosen time steps and checks the order in which behaviours, systems
 * and the clock respond. Recorders append the hooks they receive to the fixture's journal, which
 * tests compare as a whole and sometimes clear between phases; small local behaviours count, throw
 * or spawn. Creating, enabling and activating call Awake and OnEnable directly, while Start, fixed
 * steps and updates wait for the engine to step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "JournalTest.h"
#include "Recorder.h"

namespace tf::testing {
namespace {

using ::testing::ElementsAre;

class FrameLoopTest : public JournalTest {};

TEST_F(FrameLoopTest, FirstFrameRunsEveryHookInTheDesignedOrder) {
    engine.AddSystem(std::make_unique<SlotRecorder>(journal));
    Create("A").AddComponent<Recorder>(journal);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
    journal.clear();

    // Exactly one fixed step long (50 a second), so FixedUpdate and physics appear once.
    engine.Step(0.02);
    EXPECT_THAT(journal,
                ElementsAre("A.Start", "A.FixedUpdate", "physics", "input", "A.Update",
                            "after-update", "animation", "A.LateUpdate", "draw", "end-of-frame"));
}

TEST_F(FrameLoopTest, StartWaitsUntilTheBehaviourIsEnabled) {
    auto& recorder = Create("A").AddComponent<Recorder>(journal);
    // Awake and OnEnable already ran inside AddComponent, so disabling adds OnDisable and holds
    // back Start and the updates.
    recorder.SetEnabled(false);
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
    journal.clear();

    recorder.SetEnabled(true);
    // Far shorter than a fixed step, so no FixedUpdate is expected in the journal.
    engine.Step(0.001);
    EXPECT_THAT(journal, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(FrameLoopTest, InactiveObjectWakesWhenActivated) {
    SceneObject& parent = Create("P");
    parent.SetActive(false);
    // The new object is not switched off itself; its inactive parent is enough to hold back Awake.
    Create("C", &parent).AddComponent<Recorder>(journal);
    StepFrames(1);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable"));
}

TEST_F(FrameLoopTest, ConstructionBatchWakesTheTreeOnlyWhenItIsComplete) {
    {
        // The batch ends with this scope, and only then are the hooks delivered: parent before
        // child, each object getting Awake and OnEnable before the next one wakes.
        Scene::ConstructionBatch batch(GetScene());
        SceneObject& root = Create("R");
        root.AddComponent<Recorder>(journal);
        Create("C", &root).AddComponent<Recorder>(journal);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_THAT(journal, ElementsAre("R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable"));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = Create("A").AddComponent<Counter>();
    StepSeconds(1.0);
    EXPECT_EQ(counter.steps, 50);

    engine.GetTime().SetTimeScale(0.0f);
    const double scaled = engine.GetTime().ScaledTime();
    StepSeconds(1.0);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_DOUBLE_EQ(engine.GetTime().ScaledTime(), scaled);
    // Unscaled time ignores the zero scale, so both seconds count.
    EXPECT_NEAR(engine.GetTime().UnscaledTime(), 2.0, 1e-9);

    engine.GetTime().SetTimeScale(0.5f);
    StepSeconds(1.0);
    // One second at half scale is 0.5 s of scaled time, or 25 more steps: 50 + 25 = 75.
    EXPECT_EQ(counter.steps, 75);
    EXPECT_THROW(engine.GetTime().SetTimeScale(-1.0f), std::invalid_argument);
}

// The tuning panel writes the time scale while a pause or a ready prompt holds the time: neither
// may undo the other.
TEST_F(FrameLoopTest, TimeHoldsStopScaledTimeWithoutTheTimeScaleUndoingThem) {
    struct StepCounter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = Create("Counter").AddComponent<StepCounter>();
    Time& time = engine.GetTime();
    time.Hold("pause");
    // Holds are kept by name and not counted: a single Release("pause") below undoes both calls.
    time.Hold("pause");
    time.Hold("ready");
    StepSeconds(0.5);
    time.SetTimeScale(1.0f);
    StepSeconds(0.5);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_DOUBLE_EQ(time.ScaledTime(), 0.0);
    // The scale set during the hold is remembered, while the scale applied to frames stays 0.
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(time.FrameScale(), 0.0f);

    time.Release("pause");
    StepSeconds(0.2);
    EXPECT_EQ(counter.steps, 0);
    time.Release("ready");
    // Set after the last hold is gone, so from here the scale alone keeps time stopped.
    time.SetTimeScale(0.0f);
    StepSeconds(0.2);
    EXPECT_EQ(counter.steps, 0);
    time.SetTimeScale(1.0f);
    StepSeconds(0.2);
    // 0.2 s at 0.02 s a step gives 10 steps; the time spent held is not caught up.
    EXPECT_EQ(counter.steps, 10);
    EXPECT_FALSE(time.AnyHeld());
}

TEST_F(FrameLoopTest, AnEscapingErrorIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Create("Bad").AddComponent<Thrower>();
    Create("Good").AddComponent<Recorder>(journal);
    StepFrames(2);

    // One entry a frame: the throwing behaviour stays enabled and is called again on the second
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "Thrower.Update on \"Bad\": boom"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.Update"), 2);
}

TEST_F(FrameLoopTest, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Behaviour {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (!spawned) {
                // Set before creating the child, so later updates spawn nothing more.
                spawned = true;
                GetScene().CreateObject("Child").AddComponent<Recorder>(*journal);
            }
        }
    };
    // Must be set before the first Step, because Update dereferences the pointer.
    Create("S").AddComponent<Spawner>().journal = &journal;
    engine.Step(0.001);
    // The child wakes inside the spawner's Update, but its Start and updates are left to the next
    // step.
    EXPECT_THAT(journal, ElementsAre("Child.Awake", "Child.OnEnable"));
    engine.Step(0.001);
    EXPECT_THAT(journal, ElementsAre("Child.Awake", "Child.OnEnable", "Child.Start", "Child.Update",
                                     "Child.LateUpdate"));
}

}  // namespace
}  // namespace tf::testing
