/*
 * Steps a real scene with two-legged models and checks where their bones end up, so the gait, the
 * fall pose and the IK pass are tested through world positions. Build makes the bones and hands
 * them to a Rig; a test then sets Animator parameters, or adds FootGoals to act inside the IK
 * pass, and steps frames before it reads anything. All expected numbers follow from the bone
 * offsets in Build: the hips lie at the model's own position, and a straight leg is 0.3 long.
 */
#include "platform/anim/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Transform.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

using Goal = Animator::IKGoal;
constexpr float Near = 1e-4f;

// Sets foot goals and moves the body in every IK pass, and keeps what it read of the left foot.
class FootGoals : public Behaviour {
public:
    // Both pointers must be set before the first frame is stepped, since the IK pass uses them
    // unchecked; Goals does so.
    Animator* animator = nullptr;
    Transform* readFoot = nullptr;
    Vec3 leftGoal{0.0f};
    float leftWeight = 0.0f;
    Vec3 bodyShift{0.0f};
    std::vector<Vec3> footsRead;

    // The foot is read before anything is written, so footsRead holds the pose the pass was given
    // and not the one it asks for.
    void OnAnimatorIK(int) override {
        footsRead.push_back(readFoot->Position());
        // The shift is added to the position read in this same pass. If that position still held
        // the last frame's shift, the body would sink further every frame.
        animator->SetBodyPosition(animator->BodyPosition() + bodyShift);
        animator->SetIKPositionWeight(Goal::LeftFoot, leftWeight);
        animator->SetIKPosition(Goal::LeftFoot, leftGoal);
    }
};

// A model at `at`: a body bone 0.1 up, hips 0.1 below it, thigh and shin 0.15 each, so the feet
// rest 0.3 below the model, the right leg 0.05 nearer the camera.
struct Walker {
    SceneObject* model = nullptr;
    Animator* animator = nullptr;
    Rig* rig = nullptr;
    Transform* body = nullptr;
    Transform* hip[2] = {};
    Transform* knee[2] = {};
    Transform* foot[2] = {};
};

class RigTest : public SceneTest {
protected:
    // The order of creation follows the hierarchy, as each bone needs its parent. The returned
    // Walker holds plain pointers to what was created in the scene, so it can be copied freely.
    Walker Build(const char* name, Vec3 at) {
        Walker w;
        w.model = &Create(name);
        w.model->GetTransform().SetPosition(at);
        w.animator = &w.model->AddComponent<Animator>();
        w.rig = &w.model->AddComponent<Rig>();
        // The offsets of body and hip cancel out, which puts the hip at the model's position: for
        // a model at (2, 1, 0) the left hip is at (2, 1, 0) and the unposed foot at (2, 0.7, 0).
        w.body = &Bone("Body", *w.model, Vec3(0.0f, 0.1f, 0.0f));
        for (int side = 0; side < 2; ++side) {
            // Index 0 is the left leg and 1 the right one in all the arrays; the different z lets
            // a test tell the feet apart when their x and y agree.
            const float z = side == 0 ? 0.0f : -0.05f;
            w.hip[side] = &Bone("Hip", w.body->Object(), Vec3(0.0f, -0.1f, z));
            w.knee[side] = &Bone("Knee", w.hip[side]->Object(), Vec3(0.0f, -0.15f, 0.0f));
            w.foot[side] = &Bone("Foot", w.knee[side]->Object(), Vec3(0.0f, -0.15f, 0.0f));
        }
        w.rig->body = Ref<Transform>(*w.body);
        w.rig->leftHip = Ref<Transform>(*w.hip[0]);
        w.rig->leftKnee = Ref<Transform>(*w.knee[0]);
        w.rig->leftFoot = Ref<Transform>(*w.foot[0]);
        w.rig->rightHip = Ref<Transform>(*w.hip[1]);
        w.rig->rightKnee = Ref<Transform>(*w.knee[1]);
        w.rig->rightFoot = Ref<Transform>(*w.foot[1]);
        return w;
    }

    // The offset is local to the parent, so moving a bone carries everything below it.
    Transform& Bone(const char* name, SceneObject& parent, Vec3 local) {
        Transform& bone = Create(name, &parent).GetTransform();
        bone.SetLocalPosition(local);
        return bone;
    }

    // The behaviour sits on the same object as the Animator. With its default weight and shift of
    // zero it changes nothing until a test sets them, but it still records the left foot.
    FootGoals& Goals(Walker& w) {
        FootGoals& goals = w.model->AddComponent<FootGoals>();
        goals.animator = w.animator;
        goals.readFoot = w.foot[0];
        return goals;
    }
};

// Each axis has its own expectation, so a failure shows which one is off and the test goes on.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = Near) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct FacingCase {
    const char* name;
    // Yaw of the facing model, or NaN for none.
    float yaw;
    // Where the knees bend: +1 towards +x, -1 towards -x, 0 straight.
    float knee;
    // Measured downwards from the hip, so a larger value is a lower foot: 0.27 puts the foot of a
    // model at y = 1 at 0.73, and 0.3 is the straight leg.
    float footHeight;
};

// The parameter interface is added on its own because the scene fixture already is a gtest Test;
// TestWithParam would bring in a second Test base.
class RigFacingTest : public RigTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(RigFacingTest, StandingTheFeetRiseUnderTheHipsAndTheKneesBendTheWayTheModelFaces) {
    const FacingCase& c = GetParam();
    Walker w = Build("Model", Vec3(2.0f, 1.0f, 0.0f));
    // NaN never equals itself, so the case without a facing model can't be found with a
    // comparison.
    if (!std::isnan(c.yaw)) {
        // The facing model is a child of the rig's object and carries the yaw alone; the bones
        // themselves are not turned.
        SceneObject& look = Create("Look", w.model);
        look.GetTransform().SetLocalEulerAngles(Vec3(0.0f, c.yaw, 0.0f));
        w.rig->facing = Ref<Transform>(look.GetTransform());
    }
    StepFrames(2);
    for (int side = 0; side < 2; ++side) {
        const Vec3 hip = w.hip[side]->Position();
        const Vec3 knee = w.knee[side]->Position();
        const Vec3 foot = w.foot[side]->Position();
        ExpectNear(foot, Vec3(2.0f, 1.0f - c.footHeight, side == 0 ? 0.0f : -0.05f));
        // Lifting the foot must come from bending the knee. A solver that shortened or stretched a
        // bone would pass the foot check above but fail here.
        EXPECT_NEAR(glm::length(knee - hip), 0.15f, Near);
        EXPECT_NEAR(glm::length(foot - knee), 0.15f, Near);
        if (c.knee == 0.0f) {
            EXPECT_NEAR(knee.x, 2.0f, Near);
        } else {
            // Multiplying by the sign lets one check serve both directions. With hip and foot 0.27
            // apart the knee stands out by sqrt(0.15² - 0.135²), about 0.065, well above the
            // limit.
            EXPECT_GT((knee.x - 2.0f) * c.knee, 0.01f);
        }
        // The foot stays level.
        EXPECT_NEAR(w.foot[side]->Up().y, 1.0f, Near);
    }
}

// Yaws of 90 and -90 must mirror each other, and a rig without a facing model must act as if it
// faced right.
INSTANTIATE_TEST_SUITE_P(
    Facings, RigFacingTest,
    ::testing::Values(FacingCase{"NoFacingModel", std::nanf(""), 1.0f, 0.27f},
                      FacingCase{"FacingRight", 90.0f, 1.0f, 0.27f},
                      FacingCase{"FacingLeft", -90.0f, -1.0f, 0.27f},
                      // Turned towards the back, halfway round: the legs show straight.
                      FacingCase{"FacingAway", 0.0f, 0.0f, 0.3f}),
    [](const ::testing::TestParamInfo<FacingCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST_F(RigTest, WalkingAPlantedFootKeepsPaceWithTheGroundAndTheFeetTakeTurns) {
    Walker w = Build("Model", Vec3(0.0f));
    w.rig->walkSpeed = 1.0f;
    // Without the bob the hips stay level, so the planted foot can be held to one exact height
    // below.
    w.rig->bobHeight = 0.0f;
    w.animator->SetFloat("Speed", 1.0f);
    StepFrames(1);
    // One frame is enough for the full walk, so the positions read next are pure gait with no
    // standing pose mixed in.
    EXPECT_EQ(w.rig->WalkWeight(), 1.0f);
    // The left foot plants ahead at the start of a cycle and is carried back at 1 unit/s while
    // the right one swings forwards, lifted.
    float left = w.foot[0]->Position().x;
    // The feet start half a cycle apart: the left near +0.1 and the right near -0.1, the two ends
    // of the 0.2 stride.
    float right = w.foot[1]->Position().x;
    EXPECT_GT(left, 0.08f);
    EXPECT_LT(right, -0.08f);
    for (int frame = 0; frame < 8; ++frame) {
        StepFrames(1);
        // At 60 frames a second and 1 unit/s the ground passes by 1/60, about 0.0167, per frame. A
        // planted foot must move back by just that, or it would seem to slide.
        EXPECT_NEAR(w.foot[0]->Position().x - left, -1.0f / 60.0f, 1e-3f);
        EXPECT_NEAR(w.foot[0]->Position().y, -0.27f, Near);
        EXPECT_GT(w.foot[1]->Position().x, right);
        EXPECT_GT(w.foot[1]->Position().y, -0.27f + 0.005f);
        left = w.foot[0]->Position().x;
        right = w.foot[1]->Position().x;
    }
    // Half a cycle (a stride of 0.2 at 1 unit/s) later the feet have swapped.
    StepSeconds(0.2 - 9.0 / 60.0);
    // Nine frames made 0.15 s and the rest brings it to 0.2 s, half of the 0.4 s cycle. The
    // tolerance is a little more than one frame's advance of about 0.042.
    EXPECT_NEAR(w.rig->Phase(), 0.5f, 0.05f);
    EXPECT_LT(w.foot[0]->Position().x, -0.08f);
    EXPECT_GT(w.foot[1]->Position().x, 0.08f);

    // Stopping takes effect within one frame, wherever the feet were in the cycle.
    w.animator->SetFloat("Speed", 0.0f);
    StepFrames(1);
    ExpectNear(w.foot[0]->Position(), Vec3(0.0f, -0.27f, 0.0f));
}

TEST_F(RigTest, WhileTheFallingBoolHoldsTheLegsSpreadAndDrawUp) {
    Walker w = Build("Model", Vec3(0.0f));
    // The rig looks the bool up by this name, so it must match the one set on the Animator below.
    w.rig->fallingParameter = "Falling";
    // A speed is set as well, to prove that the fall pose replaces the gait: any walking left over
    // would move the feet off the exact positions expected.
    w.animator->SetFloat("Speed", 3.0f);
    w.animator->SetBool("Falling", true);
    StepSeconds(0.2);
    // The weight is compared exactly because the blend must have finished within the 0.2 s, not
    // just come close.
    EXPECT_EQ(w.rig->FallWeight(), 1.0f);
    // Left aft, right fore, both raised by the tuck and the crouch.
    ExpectNear(w.foot[0]->Position(), Vec3(-0.08f, -0.3f + 0.09f, 0.0f));
    ExpectNear(w.foot[1]->Position(), Vec3(0.08f, -0.3f + 0.09f, -0.05f));

    // The speed is cleared too, or the legs would land in the gait and not in the standing pose
    // checked last.
    w.animator->SetBool("Falling", false);
    w.animator->SetFloat("Speed", 0.0f);
    StepSeconds(0.2);
    EXPECT_EQ(w.rig->FallWeight(), 0.0f);
    ExpectNear(w.foot[0]->Position(), Vec3(0.0f, -0.27f, 0.0f));
}

struct GoalCase {
    const char* name;
    Vec3 goal;
    float weight;
    // Where the left foot must end up, and whether the leg is straight.
    Vec3 foot;
    // Says which way the bend is checked, as the foot's position alone can't tell a properly
    // straight leg from bones of the wrong length.
    bool straight;
};

// Built like the facing fixture, from the scene fixture plus the bare parameter interface.
class RigGoalTest : public RigTest, public ::testing::WithParamInterface<GoalCase> {};

// The standing left foot is at (0, -0.27) under a hip at (0, 0).
TEST_P(RigGoalTest, TheLegBendsTowardsItsGoalByTheGoalsWeight) {
    const GoalCase& c = GetParam();
    Walker w = Build("Model", Vec3(0.0f));
    FootGoals& goals = Goals(w);
    goals.leftGoal = c.goal;
    goals.leftWeight = c.weight;
    StepFrames(2);
    const Vec3 hip = w.hip[0]->Position();
    const Vec3 knee = w.knee[0]->Position();
    const Vec3 foot = w.foot[0]->Position();
    ExpectNear(foot, c.foot);
    EXPECT_NEAR(glm::length(knee - hip), 0.15f, Near);
    EXPECT_NEAR(glm::length(foot - knee), 0.15f, Near);
    // The cross product is twice the area of the triangle of hip, knee and foot, so it is zero
    // just when the three are in line. Standing gives about 0.27 * 0.065 = 0.018. The sign is
    // dropped because the side of the bend is not tested here.
    const float bend = std::abs(glm::cross(foot - hip, knee - hip).z);
    if (c.straight) {
        EXPECT_NEAR(bend, 0.0f, Near);
    } else {
        EXPECT_GT(bend, 1e-3f);
    }
    EXPECT_NEAR(w.foot[0]->Up().y, 1.0f, Near);
    // The right leg has no goal and keeps its animated pose.
    ExpectNear(w.foot[1]->Position(), Vec3(0.0f, -0.27f, -0.05f));
}

// The z of 7 in the first goal must be ignored, as the leg bends in its own plane. Half weight
// goes from (0, -0.27) halfway to (0.1, -0.21), which is (0.05, -0.24). The unreachable goal is 1
// away, so the foot stops at 0.3 times it: (0.18, -0.24).
INSTANTIATE_TEST_SUITE_P(
    Goals, RigGoalTest,
    ::testing::Values(
        GoalCase{"Reachable", {0.1f, -0.2f, 7.0f}, 1.0f, {0.1f, -0.2f, 0.0f}, false},
        GoalCase{
            "HalfWeightStopsHalfway", {0.1f, -0.21f, 0.0f}, 0.5f, {0.05f, -0.24f, 0.0f}, false},
        // Out of reach: straightened along the line to the goal, 0.3 from the hip.
        GoalCase{"Unreachable", {0.6f, -0.8f, 0.0f}, 1.0f, {0.18f, -0.24f, 0.0f}, true},
        GoalCase{
            "WeightZeroKeepsTheAnimation", {0.6f, -0.8f, 0.0f}, 0.0f, {0.0f, -0.27f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<GoalCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST_F(RigTest, TheBodyBoneTakesTheBodyPositionAndCarriesTheHips) {
    Walker w = Build("Model", Vec3(1.0f, 2.0f, 0.0f));
    FootGoals& goals = Goals(w);
    goals.bodyShift = Vec3(0.0f, -0.04f, 0.0f);
    // The left foot held where it stands, the right one free.
    goals.leftGoal = Vec3(1.0f, 1.73f, 0.0f);
    goals.leftWeight = 1.0f;
    // Several frames are stepped so that a shift that piled up would show: three of them would
    // lower the body by 0.12 and not by 0.04.
    StepFrames(3);
    ExpectNear(w.body->Position(), Vec3(1.0f, 2.06f, 0.0f));
    ExpectNear(w.hip[1]->Position(), Vec3(1.0f, 1.96f, -0.05f));
    ExpectNear(w.foot[1]->Position(), Vec3(1.0f, 1.69f, -0.05f));
    ExpectNear(w.foot[0]->Position(), Vec3(1.0f, 1.73f, 0.0f));
    ExpectNear(w.animator->BodyPosition(), w.body->Position());
}

// Two equal models walk in step, one of them without IK. The free one shows what the animation
// alone does, and so what the placed one must read at the start of each pass.
TEST_F(RigTest, IKReadsThisFramesAnimatedFeetNeverLastFramesIK) {
    Walker placed = Build("Placed", Vec3(0.0f));
    Walker free = Build("Free", Vec3(0.0f));
    FootGoals& goals = Goals(placed);
    // Still in reach after the hips drop by 0.05: the goal is then about 0.206 from the hip, less
    // than the leg's 0.3, so the foot can be expected exactly there.
    goals.leftGoal = Vec3(-0.2f, -0.1f, 0.0f);
    goals.leftWeight = 1.0f;
    goals.bodyShift = Vec3(0.0f, -0.05f, 0.0f);
    // Both need the same speed from the first frame on, or their gaits would drift apart and the
    // comparison would mean nothing.
    for (Walker* w : {&placed, &free}) {
        w->animator->SetFloat("Speed", 0.7f);
    }
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        // The placed foot went elsewhere last frame; this frame's pass saw the plain gait.
        ExpectNear(goals.footsRead.back(), free.foot[0]->Position());
        ExpectNear(placed.foot[0]->Position(), Vec3(-0.2f, -0.1f, 0.0f));
    }
}

TEST_F(RigTest, WhileGameTimeStandsStillTheRigHoldsItsPoseAndNoIKRuns) {
    Walker w = Build("Model", Vec3(0.0f));
    FootGoals& goals = Goals(w);
    goals.bodyShift = Vec3(0.0f, -0.05f, 0.0f);
    w.animator->SetFloat("Speed", 1.0f);
    StepFrames(5);
    const Vec3 body = w.body->Position();
    // The right foot has no goal, so it moves with the gait and would give away a rig that went on
    // walking.
    const Vec3 foot = w.foot[1]->Position();
    const std::size_t passes = goals.footsRead.size();
    engine.GetTime().SetTimeScale(0.0f);
    StepFrames(5);
    EXPECT_EQ(goals.footsRead.size(), passes);
    // Exact equality is meant: a held pose is not computed anew, so not even a rounding difference
    // is allowed.
    EXPECT_EQ(w.body->Position(), body);
    EXPECT_EQ(w.foot[1]->Position(), foot);
    engine.GetTime().SetTimeScale(1.0f);
    StepFrames(1);
    // Exactly one pass follows the one frame; those missed during the standstill are not made up
    // for.
    EXPECT_EQ(goals.footsRead.size(), passes + 1);
}

// The left leg's foot reference is set to the right hip, which is not below the left knee, and
// that is an error. An empty reference, as for the right foot, is only a warning.
TEST_F(RigTest, ALegThatIsNoChainIsLeftAloneWithAnErrorNamingTheRigAndTheLeg) {
    Walker w = Build("Model", Vec3(0.0f));
    // The left foot hangs off the hip, skipping the knee.
    w.rig->leftFoot = Ref<Transform>(*w.hip[1]);
    w.rig->rightFoot = {};
    StepFrames(2);
    // Counting one message after two frames shows that the report isn't repeated every frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "Rig on \"Model\": the left leg is not a chain"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Rig on \"Model\": the right leg lacks"), 1);
    // At 0.3 below the hip the foot is where Build put it; a posed leg would have it at 0.27.
    ExpectNear(w.foot[0]->Position(), Vec3(0.0f, -0.3f, 0.0f));
}

TEST_F(RigTest, ContentNamesTheRigItsBonesAndItsCurves) {
    auto& library = engine.System<ContentLibrary>();
    // The component types must be registered before the template that names them is parsed.
    RegisterAnimComponents(library.Components());
    auto parsed = library.ParseTemplate("walker.json", R"({
        "name": "Walker",
        "components": [
            {"type": "Animator"},
            {"type": "Rig", "body": "Body", "leftHip": "Body/Hip",
             "leftKnee": "Body/Hip/Knee", "leftFoot": "Body/Hip/Knee/Foot",
             "fallingParameter": "Falling", "crouch": 0.03, "bobHeight": 0,
             "strideCurve": {"keys": [[0, 0.5, 0, 0]]}}],
        "children": [{"name": "Body", "position": [0, 0.1, 0], "children": [
            {"name": "Hip", "position": [0, -0.1, 0], "children": [
                {"name": "Knee", "position": [0, -0.15, 0], "children": [
                    {"name": "Foot", "position": [0, -0.15, 0]}]}]}]}]})");
    // Fatal checks, since the value used on the next line exists only after success.
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    auto built = parsed.Value()->Instantiate();
    ASSERT_TRUE(built.Ok()) << Describe(built.Errors());
    Rig* rig = built.Value()->FindComponent<Rig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->fallingParameter, "Falling");
    // The walking speed is set in code to match the Speed parameter, which gives the full walk
    // weight. The curve's single key of 0.5 then holds the foot at half of the 0.1 reach, whatever
    // the phase.
    rig->walkSpeed = 1.0f;
    built.Value()->FindComponent<Animator>()->SetFloat("Speed", 1.0f);
    StepFrames(1);
    // A stride held at half forwards: the foot stands 0.05 ahead.
    ExpectNear(rig->leftFoot->Position(), Vec3(0.05f, -0.27f, 0.0f));
}

}  // namespace
}  // namespace tf::testing
