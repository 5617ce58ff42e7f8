/*
 * Exercises CameraController by placing a camera and a target, stepping frames and comparing the
 * camera's position with target plus offset. Offset transitions, target changes, shakes and the
 * bounding box all act on that sum, with the box applied last. The helper Walker moves the target
 * in Update so that the order within a frame can be checked. Many comparisons are exact, so the
 * numbers and frame lengths are chosen to come out without rounding. Settings that matter on
 * waking must be written while a construction batch is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "objects/CameraController.h"
#include "objects/ObjectsComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Scene.h"
#include "platform/device/Random.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// Walks its object along x in Update, before the camera's follow step.
class Walker final : public Behaviour {
public:
    float speed = 0.0f;
    void Update() override {
        Transform& at = GetTransform();
        at.SetPosition(at.Position() + Vec3(speed * GetEngine().GetTime().DeltaTime(), 0.0f, 0.0f));
    }
};

class CameraControllerTest : public SceneTest {
protected:
    // A camera at cameraAt following a target at targetAt, both woken together.
    CameraController& Rig(Vec3 cameraAt, Vec3 targetAt, Vec3 offset = Vec3(0.0f, 0.0f, -10.0f),
                          bool autoOffset = false) {
        // Components added here do not wake until the batch ends on return. That lets the target,
        // offset and autoOffset be assigned after AddComponent and still be in place when the
        // camera wakes.
        Scene::ConstructionBatch batch(GetScene());
        SceneObject& hero = Create("Hero");
        hero.GetTransform().SetPosition(targetAt);
        walker = &hero.AddComponent<Walker>();
        SceneObject& camera = Create("Camera");
        camera.GetTransform().SetPosition(cameraAt);
        CameraController& follow = camera.AddComponent<CameraController>();
        follow.target = Ref<Transform>(hero.GetTransform());
        follow.offset = offset;
        follow.autoOffset = autoOffset;
        return follow;
    }

    static Vec3 CameraAt(const CameraController& follow) {
        return follow.GetTransform().Position();
    }
    static Vec3 TargetAt(const CameraController& follow) { return follow.target->Position(); }

    Walker* walker = nullptr;
};

TEST_F(CameraControllerTest, AContentCameraWithAutoOffsetKeepsWhatSeparatesItFromItsTarget) {
    ContentLibrary& content = engine.System<ContentLibrary>();
    RegisterObjectsComponents(content.Components());
    auto parsed = content.ParseTemplate("rig.json", R"({"name": "Rig", "children": [
        {"name": "Hero", "position": [3, 1, 0]},
        {"name": "Camera", "position": [4, 3, -10], "components": [{"type": "CameraController",
          "target": "Hero", "offset": [9, 9, 9], "autoOffset": true,
          "bounds": {"centre": [0, 0, 0], "extents": [100, 100, 100]}}]}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject* rig = parsed.Value()->Instantiate().Value();
    CameraController& follow = *rig->FindChild("Camera")->FindComponent<CameraController>();

    // The automatic offset is camera minus target, (4, 3, -10) - (3, 1, 0) = (1, 2, -10), and it
    // replaces the configured (9, 9, 9).
    EXPECT_EQ(follow.offset, Vec3(1.0f, 2.0f, -10.0f));
    EXPECT_EQ(follow.TargetPosition(), Vec3(3.0f, 1.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(CameraAt(follow), Vec3(4.0f, 3.0f, -10.0f));
}

TEST_F(CameraControllerTest, WithoutAutoOffsetTheConfiguredOffsetStays) {
    CameraController& follow = Rig(Vec3(50.0f), Vec3(1.0f, 2.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(CameraAt(follow), Vec3(1.0f, 2.0f, -10.0f));
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysWhereItWasPlaced) {
    SceneObject& camera = Create("Camera");
    camera.GetTransform().SetPosition(Vec3(7.0f, 8.0f, -10.0f));
    CameraController* made = nullptr;
    {
        Scene::ConstructionBatch batch(GetScene());
        made = &camera.AddComponent<CameraController>();
        made->offset = Vec3(1.0f, 1.0f, 1.0f);
    }
    CameraController& follow = *made;

    StepFrames(3);

    EXPECT_EQ(CameraAt(follow), Vec3(7.0f, 8.0f, -10.0f));
    // With no target, the point to follow is worked back from the placement: (7, 8, -10) - (1, 1,
    // 1) = (6, 7, -11). Adding the offset again gives the camera's own position, so it stays put.
    EXPECT_EQ(follow.TargetPosition(), Vec3(6.0f, 7.0f, -11.0f));
}

TEST_F(CameraControllerTest, TheFollowStepComesAfterTheTargetMovedInTheSameFrame) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    walker->speed = 6.0f;
    StepFrames(10);
    EXPECT_GT(TargetAt(follow).x, 0.9f);
    // The target moves 0.1 per frame, so a camera that followed before the move would trail by
    // that much and fail this exact comparison.
    EXPECT_EQ(CameraAt(follow), TargetAt(follow) + follow.offset);
}

TEST_F(CameraControllerTest, ATransitionHalfwayInTimeIsExactlyHalfwayAlongTheCurve) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    StepFrames(1);
    const Vec3 from = follow.offset;
    const Vec3 to(4.0f, 2.0f, -6.0f);
    follow.ChangeOffset(to);
    // ChangeOffset only starts the transition; the offset itself moves in the follow steps.
    EXPECT_EQ(follow.offset, from);

    const double quarter = CameraController::DefaultTransitionDuration / 4.0;
    StepFrames(1, quarter);
    // 3p^2 - 2p^3 at p = 1/4.
    const float w = 3.0f / 16.0f - 2.0f / 64.0f;
    // The weight is 0.15625, so x goes from 0 to 4 x 0.15625 = 0.625 and z from -10 to -9.375. The
    // blend is written out as a weighted sum because the comparison is exact.
    EXPECT_EQ(follow.offset, to * w + from * (1.0f - w));
    StepFrames(1, quarter);
    EXPECT_EQ(follow.offset, (from + to) * 0.5f);
    EXPECT_EQ(CameraAt(follow), (from + to) * 0.5f);
    StepFrames(2, quarter);
    EXPECT_EQ(follow.offset, to);
    EXPECT_GE(follow.TransitionProgress(), 1.0f);
}

TEST_F(CameraControllerTest, ANewTransitionStartsFromTheOffsetOfThatMoment) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    follow.ChangeOffset(Vec3(4.0f, 0.0f, -10.0f));
    // A frame of 0.25 s is half of the default duration, where the curve's weight is exactly one
    // half.
    StepFrames(1, 0.25);
    const Vec3 middle = follow.offset;
    ASSERT_EQ(middle, Vec3(2.0f, 0.0f, -10.0f));

    follow.ChangeOffset(Vec3(2.0f, 8.0f, -10.0f), 1.0f);
    // A frame of no length runs the follow step at progress 0, which shows that the new transition
    // begins at the current offset without a jump.
    StepFrames(1, 0.0);
    EXPECT_EQ(follow.offset, middle);
    StepFrames(1, 0.5);
    // Halfway through the one-second transition y is half of 8, while x stays at 2 because start
    // and end agree there.
    EXPECT_EQ(follow.offset, Vec3(2.0f, 4.0f, -10.0f));
}

TEST_F(CameraControllerTest, AZeroDurationLandsOnTheEndOffsetAtTheNextStep) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    follow.ChangeOffset(Vec3(1.0f, 2.0f, 3.0f), 0.0f);
    StepFrames(1);
    // A duration of zero must count as already finished and still give a usable progress value.
    EXPECT_EQ(follow.offset, Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraControllerTest, ChangingTargetDoesNotJumpAndEasesBackToTheLastAimedOffset) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    StepFrames(1);
    // Written directly, as the gameplay manager does; no transition aims at it.
    follow.offset = Vec3(0.0f, 5.0f, -10.0f);
    StepFrames(1);
    SceneObject& other = Create("Other");
    other.GetTransform().SetPosition(Vec3(20.0f, 0.0f, 0.0f));
    const Vec3 before = CameraAt(follow);

    follow.ChangeTarget(Ref<Transform>(other.GetTransform()));
    // The offset is recomputed against the new target, here (-20, 5, -10), so target plus offset
    // is still the camera's old position.
    EXPECT_EQ(follow.offset, before - Vec3(20.0f, 0.0f, 0.0f));
    StepFrames(1);
    // One frame is 1/30 of the half-second transition, where the curve's weight is about 0.0033.
    // Over 20 units that moves the camera about 0.065, inside the tolerance.
    EXPECT_NEAR(CameraAt(follow).x, before.x, 0.1f);
    EXPECT_NEAR(CameraAt(follow).y, before.y, 0.1f);

    StepSeconds(CameraController::DefaultTransitionDuration);
    // The ease returns to the offset the camera was set up with. The y of 5 written directly above
    // is dropped, since only an aimed offset is remembered.
    EXPECT_EQ(follow.offset, Vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(CameraAt(follow), Vec3(20.0f, 0.0f, -10.0f));
}

TEST_F(CameraControllerTest, AClearedOrDestroyedTargetFreezesTheCameraOnItsLastPosition) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
        walker->speed = 3.0f;
        StepFrames(10);
        const Vec3 frozen = CameraAt(follow);
        if (destroy) {
            GetScene().Destroy(walker->Object());
        } else {
            follow.ChangeTarget(nullptr);
            EXPECT_FALSE(follow.target.Present());
        }
        // When the target is merely cleared, its object keeps walking, so a camera still attached
        // to it would drift by 0.5 in these ten frames.
        StepFrames(10);
        EXPECT_EQ(CameraAt(follow), frozen);
        GetScene().DestroyEverything();
    }
}

TEST_F(CameraControllerTest, ASecondShakeReplacesTheFirst) {
    Random::Shared().Seed(7);
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    const Vec3 rest = Vec3(0.0f, 0.0f, -10.0f);
    follow.Shake(1.0f);
    EXPECT_EQ(follow.ShakeAmount(), CameraController::DefaultShakeAmount);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        const float away = glm::length(CameraAt(follow) - rest);
        EXPECT_LE(away, 0.7f + 1e-5f);
        largest = std::max(largest, away);
    }
    // Guards against a shake that stays within its limit only because it does nothing.
    EXPECT_GT(largest, 0.1f);

    // The first shake still has about two thirds of a second to run. The tighter limit and shorter
    // duration below hold only if the new values replace the old ones and are not added to them.
    follow.Shake(0.1f, 0.05f);
    EXPECT_EQ(follow.ShakeDuration(), 0.1f);
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        EXPECT_LE(glm::length(CameraAt(follow) - rest), 0.05f + 1e-6f);
    }
    StepSeconds(0.1);
    EXPECT_EQ(follow.ShakeDuration(), 0.0f);
    EXPECT_EQ(CameraAt(follow), rest);
}

TEST_F(CameraControllerTest, AShakeOfNoDurationAddsNothing) {
    CameraController& follow = Rig(Vec3(0.0f), Vec3(0.0f));
    follow.Shake(-1.0f);
    StepFrames(1);
    // A negative duration ends up as zero after the step, never as a remaining negative time.
    EXPECT_EQ(follow.ShakeDuration(), 0.0f);
    EXPECT_EQ(CameraAt(follow), Vec3(0.0f, 0.0f, -10.0f));
}

TEST_F(CameraControllerTest, EachAxisIsClampedOnItsOwnToAFiniteBox) {
    struct Case {
        Vec3 target;
        Vec3 camera;
    };
    const Case cases[] = {
        {Vec3(2.0f, 1.0f, 10.0f), Vec3(2.0f, 1.0f, 0.0f)},
        {Vec3(9.0f, 1.0f, 10.0f), Vec3(6.0f, 1.0f, 0.0f)},
        {Vec3(-9.0f, -4.0f, 10.0f), Vec3(-4.0f, -3.0f, 0.0f)},
        {Vec3(3.0f, 50.0f, -100.0f), Vec3(3.0f, 3.0f, -110.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        CameraController& follow = Rig(Vec3(0.0f), c.target);
        // The box spans x from -4 to 6 and y from -3 to 3, with z unlimited. It limits the camera,
        // not the target: a target at x 9 puts the camera at 6, while z -100 plus the offset -10
        // passes through as -110.
        follow.bounds.centre = Vec3(1.0f, 0.0f, 0.0f);
        follow.bounds.extents = Vec3(5.0f, 3.0f, std::numeric_limits<float>::infinity());
        StepFrames(1);
        EXPECT_EQ(CameraAt(follow), c.camera);
        GetScene().DestroyEverything();
    }
}

TEST_F(CameraControllerTest, AShakeNeverCarriesTheCameraOutOfTheBox) {
    Random::Shared().Seed(3);
    CameraController& follow = Rig(Vec3(0.0f), Vec3(40.0f, 0.0f, 10.0f));
    follow.bounds.extents = Vec3(5.0f, 100.0f, 100.0f);
    // The unclamped camera would be at x 40, so a shake of at most 2 cannot bring it back inside
    // and x must read exactly 5. Shaking after the clamp would make it wander.
    follow.Shake(1.0f, 2.0f);
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        EXPECT_EQ(CameraAt(follow).x, 5.0f);
    }
}

TEST_F(CameraControllerTest, TheDefaultBoxNeverClamps) {
    // Values this large would be cut by any ordinary finite default, so passing through unchanged
    // shows that the default box sets no practical limit.
    CameraController& follow = Rig(Vec3(0.0f), Vec3(-1e30f, 1e30f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(CameraAt(follow), Vec3(-1e30f, 1e30f, -10.0f));
}

}  // namespace
}  // namespace tf::testing
