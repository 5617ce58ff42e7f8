#include "objects/IKControl.h"

#include <gtest/gtest.h>

#include <string>

#include "helpers/SingletonHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

using Goal = Animator::IKGoal;
constexpr float Near = 1e-4f;

// Holds the body's velocity at a value every frame, as a body pressing down would have.
class Pusher : public Behaviour {
public:
    RigidBody2D* body = nullptr;
    Vec2 velocity{0.0f};
    void Update() override { body->SetVelocity(velocity); }
};

// A walker with a 0.6 box on a body that gravity leaves alone, its animator and foot placement
// on the same object, and two foot transforms that stay where a test puts them (no rig).
class IKControlTest : public SceneTest {
protected:
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
    }

    void MakeWalker(Vec2 at, Vec3 left, Vec3 right, float gravityScale = 0.0f) {
        walker = &Create("Walker");
        walker->GetTransform().SetPosition(Vec3(at, 0.0f));
        body = &walker->AddComponent<RigidBody2D>();
        body->SetGravityScale(gravityScale);
        body->SetFreezeRotation(true);
        bounds = &walker->AddComponent<BoxCollider2D>();
        bounds->SetSize(Vec2(0.6f));
        animator = &walker->AddComponent<Animator>();
        ik = &walker->AddComponent<IKControl>();
        ik->boundsCollider = Ref<Collider2D>(*bounds);
        ik->fallAnimationParameter = "Falling";
        leftFoot = &Create("LeftFoot", walker).GetTransform();
        leftFoot->SetPosition(left);
        rightFoot = &Create("RightFoot", walker).GetTransform();
        rightFoot->SetPosition(right);
        ik->leftFoot = Ref<Transform>(*leftFoot);
        ik->rightFoot = Ref<Transform>(*rightFoot);
    }

    // A static box between two corners.
    BoxCollider2D& Block(const char* name, Vec2 low, Vec2 high, bool trigger = false) {
        SceneObject& block = Create(name);
        block.GetTransform().SetPosition(Vec3((low + high) * 0.5f, 0.0f));
        auto& box = block.AddComponent<BoxCollider2D>();
        box.SetSize(high - low);
        box.SetTrigger(trigger);
        return box;
    }

    void ExpectGoal(Goal goal, Vec3 position, float weight = 1.0f) {
        EXPECT_EQ(animator->GetIKPositionWeight(goal), weight);
        const Vec3 at = animator->GetIKPosition(goal);
        EXPECT_NEAR(at.x, position.x, Near);
        EXPECT_NEAR(at.y, position.y, Near);
        EXPECT_NEAR(at.z, position.z, Near);
    }

    float BodyY() const { return animator->BodyPosition().y; }

    SceneObject* walker = nullptr;
    RigidBody2D* body = nullptr;
    BoxCollider2D* bounds = nullptr;
    Animator* animator = nullptr;
    IKControl* ik = nullptr;
    Transform* leftFoot = nullptr;
    Transform* rightFoot = nullptr;
};

struct GroundCase {
    const char* name;
    float leftGround;
    float rightGround;
    // The body offset target: the lower foot's ground minus its height.
    float target;
};

class IKControlGroundTest : public IKControlTest,
                            public ::testing::WithParamInterface<GroundCase> {};

// Feet at heights 0.05 (left) and 0.08 (right) over a floor under each.
TEST_P(IKControlGroundTest, BothFeetArePlacedAndTheBodyGoesToTheLowerFoot) {
    const GroundCase& c = GetParam();
    Block("LeftFloor", Vec2(-2.0f, c.leftGround - 1.0f), Vec2(0.0f, c.leftGround));
    Block("RightFloor", Vec2(0.0f, c.rightGround - 1.0f), Vec2(2.0f, c.rightGround));
    MakeWalker(Vec2(0.0f, 0.5f), Vec3(-0.1f, 0.05f, 0.2f), Vec3(0.1f, 0.08f, -0.1f));
    ik->heightDiffSpeed = 1000.0f;
    StepFrames(1);
    // No height update in the frame of the first-frame reset.
    EXPECT_EQ(ik->CurrentHeightDiff(), 0.0f);
    StepFrames(1);
    EXPECT_NEAR(ik->CurrentHeightDiff(), c.target, Near);
    EXPECT_NEAR(BodyY(), 0.5f + c.target, Near);
    ExpectGoal(Goal::LeftFoot, Vec3(-0.1f, c.leftGround, 0.2f));
    ExpectGoal(Goal::RightFoot, Vec3(0.1f, c.rightGround, -0.1f));
    EXPECT_FALSE(ik->IsFalling());
    EXPECT_FALSE(animator->GetBool("Falling"));
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, IKControlGroundTest,
    ::testing::Values(
        // On equal heights the right foot is the higher, so the left foot sets the body.
        GroundCase{"FlatRightCountsHigher", 0.0f, 0.0f, -0.05f},
        GroundCase{"RightGroundHigher", -0.1f, 0.0f, -0.15f},
        GroundCase{"LeftGroundHigher", 0.0f, -0.1f, -0.18f}),
    [](const ::testing::TestParamInfo<GroundCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST_F(IKControlTest, AMissedDownProbeTakesTheSidewaysHitAndCastsNoUnderBodyProbe) {
    // Ground under the body and the right foot, none under the left foot; a wall to its left
    // at the sideways probe's height (0.5 below the foot).
    Block("Floor", Vec2(-0.3f, -1.0f), Vec2(1.0f, 0.0f));
    Block("Wall", Vec2(-1.5f, -0.4f), Vec2(-0.7f, 0.0f));
    MakeWalker(Vec2(0.0f, 0.4f), Vec3(-0.5f, 0.3f, 0.0f), Vec3(0.1f, 0.05f, 0.0f));
    StepFrames(2);
    // The under-body probe would have found (0, 0).
    ExpectGoal(Goal::LeftFoot, Vec3(-0.7f, -0.2f, 0.0f));
    ExpectGoal(Goal::RightFoot, Vec3(0.1f, 0.0f, 0.0f));
}

TEST_F(IKControlTest, AFootOverACrateOnTheFloorStandsOnTheCrate) {
    // The left foot's down probe passes the crate's top (0.3) and reaches the floor (-0.2)
    // under it: the nearer hit is the ground.
    Block("Floor", Vec2(-2.0f, -1.2f), Vec2(2.0f, -0.2f));
    SceneObject& crate = Create("Crate");
    crate.GetTransform().SetPosition(Vec3(-0.3f, 0.05f, 0.0f));
    crate.AddComponent<RigidBody2D>().SetFreezeRotation(true);
    crate.AddComponent<BoxCollider2D>().SetSize(Vec2(0.5f));
    MakeWalker(Vec2(0.0f, 1.0f), Vec3(-0.3f, 0.35f, 0.0f), Vec3(0.3f, -0.15f, 0.0f));
    ik->bodyMaxHeightDiff = 0.6f;
    StepFrames(2);
    const float crateTop = crate.GetTransform().Position().y + 0.25f;
    EXPECT_NEAR(crateTop, 0.3f, 0.02f) << "the crate still stands on the floor";
    const Vec3 left = animator->GetIKPosition(Goal::LeftFoot);
    EXPECT_NEAR(left.x, -0.3f, Near);
    EXPECT_NEAR(left.y, crateTop, 1e-3f);
    ExpectGoal(Goal::RightFoot, Vec3(0.3f, -0.2f, 0.0f));
}

TEST_F(IKControlTest, ASidewaysProbeOfNoLengthIsAMissWithoutACast) {
    // The left foot stands right of the body, over a gap; only a pillar under the body.
    Block("Pillar", Vec2(-0.05f, -1.0f), Vec2(0.05f, 0.0f));
    MakeWalker(Vec2(0.0f, 0.4f), Vec3(0.2f, 0.05f, 0.0f), Vec3(-0.2f, 0.05f, 0.0f));
    StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Both feet fall through to the under-body probe.
    ExpectGoal(Goal::LeftFoot, Vec3(0.0f, 0.0f, 0.0f));
    ExpectGoal(Goal::RightFoot, Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(IKControlTest, HitsOnTheOwnBodyAndOnTriggersAreSkipped) {
    engine.System<PhysicsWorld2D>().Settings().queriesHitTriggers = true;
    Block("Floor", Vec2(-2.0f, -1.0f), Vec2(2.0f, 0.0f));
    Block("Mist", Vec2(0.1f, 0.1f), Vec2(0.3f, 0.2f), true);
    MakeWalker(Vec2(0.0f, 1.0f), Vec3(-0.2f, 0.3f, 0.0f), Vec3(0.2f, 0.3f, 0.0f));
    // A piece of the walker's own body right under its left foot.
    SceneObject& shelf = Create("Shelf", walker);
    shelf.GetTransform().SetPosition(Vec3(-0.2f, 0.15f, 0.0f));
    shelf.AddComponent<BoxCollider2D>().SetSize(Vec2(0.2f, 0.1f));
    StepFrames(2);
    ExpectGoal(Goal::LeftFoot, Vec3(-0.2f, 0.0f, 0.0f));
    ExpectGoal(Goal::RightFoot, Vec3(0.2f, 0.0f, 0.0f));
}

struct FallCase {
    const char* name;
    float velocity;
    float positionWeight;
    bool falling;
};

class IKControlFallTest : public IKControlTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(IKControlFallTest, WithNoGroundTheVerdictFollowsTheSpeedAndTheBodySinks) {
    const FallCase& c = GetParam();
    MakeWalker(Vec2(0.0f, 5.0f), Vec3(-0.1f, 4.7f, 0.0f), Vec3(0.1f, 4.7f, 0.0f));
    ik->positionWeight = c.positionWeight;
    body->SetVelocity(Vec2(0.0f, c.velocity));
    StepFrames(11);
    EXPECT_EQ(ik->IsFalling(), c.falling);
    EXPECT_EQ(animator->GetBool("Falling"), c.falling);
    EXPECT_EQ(animator->GetIKPositionWeight(Goal::LeftFoot), 0.0f);
    EXPECT_EQ(animator->GetIKPositionWeight(Goal::RightFoot), 0.0f);
    const float bodyY = walker->GetTransform().Position().y;
    if (c.positionWeight > 0.0f) {
        // Ten updates after the first frame, at 1 unit per second, towards -0.5.
        EXPECT_NEAR(ik->CurrentHeightDiff(), -10.0f / 60.0f, Near);
        EXPECT_NEAR(BodyY(), bodyY - 10.0f / 60.0f, Near);
        StepSeconds(1.0);
        EXPECT_NEAR(ik->CurrentHeightDiff(), -0.5f, Near);
    } else {
        EXPECT_EQ(ik->CurrentHeightDiff(), 0.0f);
        EXPECT_NEAR(BodyY(), bodyY, Near);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, IKControlFallTest,
                         ::testing::Values(FallCase{"FreeFall", -3.0f, 1.0f, true},
                                           FallCase{"ExactlyTheLimitIsNotFalling", -1.0f, 1.0f,
                                                    false},
                                           FallCase{"Slow", -0.5f, 1.0f, false},
                                           FallCase{"WeightZeroStillJudges", -3.0f, 0.0f, true}),
                         [](const ::testing::TestParamInfo<FallCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

struct SupportCase {
    const char* name;
    Vec2 contact;
    bool supports;
};

class IKControlSupportTest : public ::testing::TestWithParam<SupportCase> {};

// Bounds centred at (1, 2), half width 0.5: the band runs strictly inside 1 +- 0.495.
TEST_P(IKControlSupportTest, OnlyAContactStrictlyInsideTheBandAndBelowTheCentreHoldsTheBody) {
    const SupportCase& c = GetParam();
    EXPECT_EQ(IKControl::Supports(c.contact, Vec2(1.0f, 2.0f), Vec2(0.5f, 0.5f)), c.supports);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, IKControlSupportTest,
    ::testing::Values(SupportCase{"UnderTheCentre", {1.0f, 1.5f}, true},
                      SupportCase{"JustInsideTheBand", {1.0f + 0.98f * 0.5f, 1.5f}, true},
                      SupportCase{"RightEdgeOfTheBand", {1.0f + 0.99f * 0.5f, 1.5f}, false},
                      SupportCase{"LeftEdgeOfTheBand", {1.0f - 0.99f * 0.5f, 1.5f}, false},
                      SupportCase{"AtTheCentreHeight", {1.0f, 2.0f}, false},
                      SupportCase{"AboveTheCentre", {1.0f, 2.3f}, false}),
    [](const ::testing::TestParamInfo<SupportCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

// A walker pushed down fast onto a block, its feet far above anything, so that only the
// contacts can clear the verdict.
class IKControlRestingTest : public IKControlTest {
protected:
    bool FallingOn(const char* block, Vec2 low, Vec2 high) {
        Block(block, low, high);
        MakeWalker(Vec2(0.0f, 0.3f), Vec3(-0.1f, 3.0f, 0.0f), Vec3(0.1f, 3.0f, 0.0f), 1.0f);
        Pusher& pusher = walker->AddComponent<Pusher>();
        pusher.body = body;
        pusher.velocity = Vec2(0.0f, -3.0f);
        StepFrames(10);
        return ik->IsFalling();
    }
};

TEST_F(IKControlRestingTest, FallingFastWhileRestingOnSomethingUnderTheBodyIsNotFalling) {
    EXPECT_FALSE(FallingOn("Pillar", Vec2(-0.1f, -1.0f), Vec2(0.1f, 0.0f)));
}

TEST_F(IKControlRestingTest, ContactsAtTheBoundsCornersDoNotClearTheVerdict) {
    // A wide floor touches the box at its bottom corners, outside the band.
    EXPECT_TRUE(FallingOn("Floor", Vec2(-2.0f, -1.0f), Vec2(2.0f, 0.0f)));
}

TEST_F(IKControlTest, WhatItLacksIsNamedOnceAndThePassDoesNothing) {
    SceneObject& model = Create("Model");
    IKControl& lonely = model.AddComponent<IKControl>();
    StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "IKControl on \"Model\": no Animator"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "IKControl on \"Model\": no 2D rigid body"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "leftFoot or rightFoot is not set"), 1);
    EXPECT_FALSE(lonely.IsFalling());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
