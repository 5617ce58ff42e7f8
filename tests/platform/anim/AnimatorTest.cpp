/*
 * Exercises Animator as a store of named parameters and IK goals, and the pass that calls
 * OnAnimatorIK on the behaviours beside it. The tests add behaviours that write to a shared
 * journal or set goals, step whole frames, then compare the journal's order or the animator's
 * state. The journal outlives a test, so the fixture empties it first. A pass begins by resetting
 * the body position and the goal weights, so what it sets can be read once the frame is over but
 * does not carry into the next pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

using Goal = Animator::IKGoal;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes its name and the hook into the journal.
class Recorder : public Behaviour {
public:
    // Read when a hook runs, so it can be set after the component is added, as long as no frame
    // has been stepped.
    std::string tag = "recorder";
    // Starting at -1 tells a pass that never came from one on layer 0.
    int lastLayer = -1;
    bool throws = false;

    void Update() override { Journal().push_back(tag + " Update"); }
    void LateUpdate() override { Journal().push_back(tag + " LateUpdate"); }
    void OnAnimatorIK(int layerIndex) override {
        lastLayer = layerIndex;
        // Written before the throw, so a call that fails still shows in the journal.
        Journal().push_back(tag + " IK");
        if (throws) {
            throw std::runtime_error("no feet");
        }
    }
};

// Places a foot and raises the body, as foot placement does.
class FootPlacer : public Behaviour {
public:
    Animator* animator = nullptr;
    void OnAnimatorIK(int) override {
        // Adds to the position it reads, so a body position kept between passes would climb by 0.5
        // a frame.
        animator->SetBodyPosition(animator->BodyPosition() + Vec3(0.0f, 0.5f, 0.0f));
        animator->SetIKPositionWeight(Goal::LeftFoot, 1.0f);
        animator->SetIKPosition(Goal::LeftFoot, Vec3(1.0f, 2.0f, 3.0f));
    }
};

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() { Journal().clear(); }

    // Relies on the hook's name ending each entry. Update and LateUpdate are left out, as they
    // also run for behaviours that get no IK pass.
    std::vector<std::string> IKEntries() const {
        std::vector<std::string> entries;
        for (const std::string& entry : Journal()) {
            if (entry.ends_with(" IK")) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
};

TEST_F(AnimatorTest, ParametersAreStoredByNameAndMissingOnesReadFalseOrZero) {
    Animator& animator = Create("Model").AddComponent<Animator>();
    EXPECT_FALSE(animator.GetTrigger("Jump"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Falling"));

    animator.SetFloat("Speed", 2.5f);
    animator.SetBool("Falling", true);
    animator.SetTrigger("Jump");
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator.GetBool("Falling"));
    EXPECT_TRUE(animator.GetTrigger("Jump"));
    // Kinds are kept apart: a float named "Falling" is none.
    EXPECT_EQ(animator.GetFloat("Falling"), 0.0f);

    animator.SetFloat("Speed", -1.0f);
    animator.SetBool("Falling", false);
    EXPECT_EQ(animator.GetFloat("Speed"), -1.0f);
    EXPECT_FALSE(animator.GetBool("Falling"));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilReset) {
    Animator& animator = Create("Model").AddComponent<Animator>();
    animator.SetTrigger("Win");
    // Frames going by do not use the trigger up; it takes the reset below to clear it.
    StepFrames(3);
    EXPECT_TRUE(animator.GetTrigger("Win"));
    animator.ResetTrigger("Win");
    EXPECT_FALSE(animator.GetTrigger("Win"));
    animator.ResetTrigger("Never");  // resetting a missing trigger is nothing
    EXPECT_FALSE(animator.GetTrigger("Never"));
}

// Weights out of range go to the nearer end: 1.5 and 7 become 1, -0.5 becomes 0, and 0.25 is kept.
// No frame is stepped here, as an IK pass would set the weights back to zero.
TEST_F(AnimatorTest, IKWeightsAreClampedToZeroToOne) {
    Animator& animator = Create("Model").AddComponent<Animator>();
    animator.SetIKPositionWeight(Goal::LeftFoot, 1.5f);
    animator.SetIKPositionWeight(Goal::RightFoot, -0.5f);
    animator.SetIKRotationWeight(Goal::LeftHand, 0.25f);
    animator.SetIKRotationWeight(Goal::RightHand, 7.0f);
    EXPECT_EQ(animator.GetIKPositionWeight(Goal::LeftFoot), 1.0f);
    EXPECT_EQ(animator.GetIKPositionWeight(Goal::RightFoot), 0.0f);
    EXPECT_EQ(animator.GetIKRotationWeight(Goal::LeftHand), 0.25f);
    EXPECT_EQ(animator.GetIKRotationWeight(Goal::RightHand), 1.0f);

    animator.SetIKPosition(Goal::RightFoot, Vec3(1.0f, 2.0f, 3.0f));
    const Quat turn = Transform::RotationFromEuler(Vec3(0.0f, 0.0f, 30.0f));
    animator.SetIKRotation(Goal::LeftHand, turn);
    EXPECT_EQ(animator.GetIKPosition(Goal::RightFoot), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(animator.GetIKPosition(Goal::LeftFoot), Vec3(0.0f));
    EXPECT_EQ(animator.GetIKRotation(Goal::LeftHand), turn);
}

TEST_F(AnimatorTest, TheIKPassRunsOncePerFrameAfterUpdateAndBeforeLateUpdate) {
    SceneObject& model = Create("Model");
    model.AddComponent<Animator>();
    Recorder& recorder = model.AddComponent<Recorder>();

    // Two frames, so that a pass run twice or left out in either of them breaks the sequence.
    StepFrames(2);

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"recorder Update", "recorder IK", "recorder LateUpdate",
                                        "recorder Update", "recorder IK", "recorder LateUpdate"}));
    EXPECT_EQ(recorder.lastLayer, 0);
}

TEST_F(AnimatorTest, OnlyEnabledBehavioursOfActiveEnabledAnimatorsObjectsAreCalled) {
    SceneObject& model = Create("Model");
    Animator& animator = model.AddComponent<Animator>();
    Recorder& on = model.AddComponent<Recorder>();
    on.tag = "on";
    Recorder& off = model.AddComponent<Recorder>();
    off.tag = "off";
    off.SetEnabled(false);
    // A behaviour on a child or on an object without an animator gets no IK pass.
    Create("Child", &model).AddComponent<Recorder>().tag = "child";
    Create("Other").AddComponent<Recorder>().tag = "other";

    StepFrames(1);
    EXPECT_EQ(IKEntries(), (std::vector<std::string>{"on IK"}));

    // From here each stage takes away one condition with the others restored, so an empty result
    // has a single cause. The journal is cleared each time to leave out earlier stages.
    Journal().clear();
    animator.SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(IKEntries().empty());

    Journal().clear();
    animator.SetEnabled(true);
    model.SetActive(false);
    StepFrames(1);
    EXPECT_TRUE(IKEntries().empty());

    Journal().clear();
    model.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(IKEntries(), (std::vector<std::string>{"on IK"}));

    Journal().clear();
    // Destroys the component alone: the object stays active with its enabled recorder, yet no pass
    // reaches it.
    GetScene().Destroy(animator);
    StepFrames(2);
    EXPECT_TRUE(IKEntries().empty());
}

TEST_F(AnimatorTest, AnAnimatorThatStartsDisabledOrInactiveGetsItsPassOnceSwitchedOn) {
    SceneObject& model = Create("Model");
    // Comes before the animator is added, so that it is attached to an object already inactive.
    model.SetActive(false);
    Animator& animator = model.AddComponent<Animator>();
    model.AddComponent<Recorder>();
    StepFrames(1);
    EXPECT_TRUE(IKEntries().empty());

    model.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(IKEntries(), (std::vector<std::string>{"recorder IK"}));
    // Exactly one entry, so switching the object on does not list its animator twice.
    EXPECT_EQ(engine.System<AnimatorSystem>().Animators(), (std::vector<Animator*>{&animator}));
}

TEST_F(AnimatorTest, AnIKCallThatThrowsIsLoggedAndTheNextOneRuns) {
    SceneObject& model = Create("Model");
    model.AddComponent<Animator>();
    Recorder& first = model.AddComponent<Recorder>();
    first.tag = "first";
    first.throws = true;
    model.AddComponent<Recorder>().tag = "second";

    StepFrames(1);

    EXPECT_EQ(IKEntries(), (std::vector<std::string>{"first IK", "second IK"}));
    // One error in all, so the two checks below find the hook's name and the exception's text in
    // the same message.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "OnAnimatorIK"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no feet"), 1);
}

TEST_F(AnimatorTest, EachPassStartsFromTheObjectsPositionWithNoGoals) {
    SceneObject& model = Create("Model");
    model.GetTransform().SetPosition(Vec3(4.0f, 1.0f, 0.0f));
    Animator& animator = model.AddComponent<Animator>();
    FootPlacer& placer = model.AddComponent<FootPlacer>();
    placer.animator = &animator;

    // Three passes, so that a body position carried over would show: it would reach 1 + 3 * 0.5 =
    // 2.5 instead of 1.5.
    StepFrames(3);
    // The body is raised from where the object stands in every pass, not from the last pass.
    EXPECT_EQ(animator.BodyPosition(), Vec3(4.0f, 1.5f, 0.0f));
    EXPECT_EQ(animator.GetIKPositionWeight(Goal::LeftFoot), 1.0f);
    EXPECT_EQ(animator.GetIKPosition(Goal::LeftFoot), Vec3(1.0f, 2.0f, 3.0f));

    // The animator still gets its pass with the placer off, and that pass puts the body back at y
    // = 1 and the foot's weight at 0.
    placer.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(animator.BodyPosition(), Vec3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(animator.GetIKPositionWeight(Goal::LeftFoot), 0.0f);
}

TEST_F(AnimatorTest, ContentNamesTheAnimatorWithItsFields) {
    auto& library = engine.System<ContentLibrary>();
    // Has to come before parsing, so that the type name "Animator" is known. The whole number 2 in
    // the text ends up in speed as 2.0.
    RegisterAnimComponents(library.Components());
    auto parsed = library.ParseTemplate(
        "model.json",
        R"({"name": "Model", "components": [{"type": "Animator", "enabled": false, "speed": 2}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    auto built = parsed.Value()->Instantiate();
    ASSERT_TRUE(built.Ok()) << Describe(built.Errors());
    Animator* animator = built.Value()->FindComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(animator->speed, 2.0f);
}

}  // namespace
}  // namespace tf::testing
