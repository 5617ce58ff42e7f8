/*
 * Follows objects and components from destruction to teardown. Destroying makes references and
 * lookups report absence at once, but OnDisable and OnDestroy arrive at the end of a frame, so
 * tests compare the journal before and after stepping. Unloading a scene tears it down without a
 * step. A Ref does not keep its target alive and can still be asked about it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "JournalTest.h"
#include "Recorder.h"
#include "platform/core/Ref.h"

namespace tf::testing {
namespace {

using ::testing::ElementsAre;

class LifetimeTest : public JournalTest {};

TEST_F(LifetimeTest, DestroyedObjectIsAbsentAtOnceAndTornDownAtTheEndOfTheFrame) {
    struct Destroyer : Behaviour {
        Ref<SceneObject> target;
        Ref<SceneObject> seenAfterDestroy;
        void Update() override {
            // Keeps a later Update from destroying a target that is already absent.
            if (target.Present()) {
                GetScene().Destroy(*target);
                seenAfterDestroy = target;
            }
        }
    };
    // Created before the destroyer, so V gets its Update first; the expected journal depends on
    // that order.
    SceneObject& victim = Create("V");
    victim.AddComponent<Recorder>(journal);
    auto& destroyer = Create("D").AddComponent<Destroyer>();
    destroyer.target = victim;
    Ref<Recorder> recorderRef = victim.FindComponent<Recorder>();
    StepFrames(1);

    EXPECT_FALSE(destroyer.target.Present());
    EXPECT_FALSE(recorderRef.Present());
    // Get() reports an absent target as null, while the arrow throws instead of handing out a dead
    // object.
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_THROW((void)recorderRef->Enabled(), AbsentReferenceError);
    EXPECT_EQ(GetScene().FindObject("V"), nullptr);
    // Destroyed during Update: no LateUpdate, then torn down at the end of that frame.
    EXPECT_THAT(journal, ElementsAre("V.Awake", "V.OnEnable", "V.Start", "V.Update", "V.OnDisable",
                                     "V.OnDestroy"));
}

TEST_F(LifetimeTest, ChildrenGoWithTheirParent) {
    SceneObject& parent = Create("P");
    SceneObject& child = Create("C", &parent);
    child.AddComponent<Recorder>(journal);
    Ref<SceneObject> childRef = child;
    GetScene().Destroy(parent);
    EXPECT_FALSE(childRef.Present());
    // The child is already absent, yet its teardown hooks have not run; they need the frame below.
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable"));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnDestroy"));
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = Create("O");
    auto& recorder = object.AddComponent<Recorder>(journal);
    GetScene().Destroy(recorder);
    EXPECT_EQ(object.FindComponent<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("O.Awake", "O.OnEnable", "O.OnDisable", "O.OnDestroy"));
    EXPECT_NE(GetScene().FindObject("O"), nullptr);
    // A transform cannot be destroyed apart from its object.
    EXPECT_THROW(GetScene().Destroy(object.GetTransform()), std::invalid_argument);
}

TEST_F(LifetimeTest, ObjectNeverWokenGetsNoTearDownNotifications) {
    SceneObject& object = Create("O");
    // Deactivated before the recorder is added, so Awake never runs, and without it OnDisable and
    // OnDestroy are left out too.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal);
    GetScene().Destroy(object);
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifetimeTest, UnloadKeepsObjectsMarkedToSurvive) {
    SceneObject& kept = Create("Kept");
    kept.KeepAcrossLoads();
    Create("Level").AddComponent<Recorder>(journal);
    engine.UnloadScene();
    // No frame is stepped here: UnloadScene itself delivers the teardown hooks.
    EXPECT_THAT(journal,
                ElementsAre("Level.Awake", "Level.OnEnable", "Level.OnDisable", "Level.OnDestroy"));
    ASSERT_EQ(GetScene().Roots().size(), 1u);
    EXPECT_EQ(GetScene().Roots()[0]->Name(), "Kept");
    // Only a root can be marked to survive; an object with a parent is refused.
    EXPECT_THROW(Create("Child", &kept).KeepAcrossLoads(), std::logic_error);
}

TEST_F(LifetimeTest, RefsCompareByTargetAndConvertBetweenTypes) {
    SceneObject& object = Create("O");
    auto& recorder = object.AddComponent<Recorder>(journal);
    // Converting towards a base is implicit. As<> goes back down with a type check and gives an
    // empty Ref when the target is of another type.
    Ref<Behaviour> asBehaviour = Ref<Recorder>(recorder);
    EXPECT_EQ(asBehaviour.As<Recorder>().Get(), &recorder);
    EXPECT_FALSE(asBehaviour.As<Transform>().Present());
    EXPECT_FALSE(Ref<SceneObject>().Present());
    // One is made from a reference and one from a pointer; they are equal because both name the
    // same object.
    EXPECT_TRUE(Ref<SceneObject>(object) == Ref<SceneObject>(&object));
}

}  // namespace
}  // namespace tf::testing
