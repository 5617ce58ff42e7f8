/*
 * Checks the rotation conventions and the way local and world poses turn into each other. Euler
 * angles are tested in both directions first, since the pose tests rely on them. Most expected
 * values come from quarter turns and whole-number offsets, so they can be worked out by hand and
 * compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// Absorbs float rounding in positions and directions; angles in degrees that are read back from a
// rotation get the looser 1e-2.
constexpr float Tolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    // z 90 turns x onto y; then x 90 turns y onto z.
    const Quat q = Transform::RotationFromEuler(Vec3(90.0f, 0.0f, 90.0f));
    ExpectNear(q * Vec3(1, 0, 0), Vec3(0, 0, 1));
    // y 90 turns forward onto right.
    ExpectNear(Transform::RotationFromEuler(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // x 90 turns up onto forward.
    ExpectNear(Transform::RotationFromEuler(Vec3(90, 0, 0)) * Vec3(0, 1, 0), Vec3(0, 0, 1));
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    // Angles read back between 0 and 360, so -10 comes back as 350 and 370 as 10.
    const struct {
        Vec3 set;
        Vec3 read;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 180}, {0, 0, 180}},   {{45, 0, 0}, {45, 0, 0}},
    };
    for (const auto& c : cases) {
        // Labels a failure with the sum of the input angles, which differs from row to row.
        SCOPED_TRACE(c.set.x + c.set.y + c.set.z);
        ExpectNear(Transform::EulerFromRotation(Transform::RotationFromEuler(c.set)), c.read,
                   1e-2f);
    }
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    SceneObject& parent = Create("P");
    SceneObject& child = Create("C", &parent);
    parent.GetTransform().SetPosition(Vec3(10, 0, 0));
    parent.GetTransform().SetEulerAngles(Vec3(0, 0, 90));
    parent.GetTransform().SetLocalScale(Vec3(2, 2, 2));
    child.GetTransform().SetLocalPosition(Vec3(1, 0, 0));

    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90 about z to
    // (0, 2, 0) and moves by the parent's 10 to (10, 2, 0).
    ExpectNear(child.GetTransform().Position(), Vec3(10, 2, 0));
    ExpectNear(child.GetTransform().EulerAngles(), Vec3(0, 0, 90), 1e-2f);
    ExpectNear(child.GetTransform().LossyScale(), Vec3(2, 2, 2));
    // By the same steps (0, 1, 0) becomes (0, 2, 0), then (-2, 0, 0), then (8, 0, 0); the inverse
    // undoes them in reverse order.
    ExpectNear(parent.GetTransform().TransformPoint(Vec3(0, 1, 0)), Vec3(8, 0, 0));
    ExpectNear(parent.GetTransform().InverseTransformPoint(Vec3(8, 0, 0)), Vec3(0, 1, 0));

    child.GetTransform().SetPosition(Vec3(10, -4, 0));
    // The world offset from the parent is (0, -4, 0); turned back by 90 it is (-4, 0, 0), and
    // halved for the scale (-2, 0, 0).
    ExpectNear(child.GetTransform().LocalPosition(), Vec3(-2, 0, 0));

    // Reparenting keeps the world pose.
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), Vec3(10, -4, 0));
    // The parent's scale of 2 moves into the child's own local scale, as there is no parent left
    // to supply it.
    ExpectNear(child.GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TransformTest, LookAtAndAxisSettersTurnTheRightAxis) {
    Transform& t = Create("T").GetTransform();
    t.SetPosition(Vec3(1, 1, 1));
    t.LookAt(Vec3(1, 1, 5));
    ExpectNear(t.Forward(), Vec3(0, 0, 1));
    t.LookAt(Vec3(4, 1, 1));
    ExpectNear(t.Forward(), Vec3(1, 0, 0));
    ExpectNear(t.Up(), Vec3(0, 1, 0));
    // Straight up: no up vector to keep, but still a valid rotation onto the target.
    t.LookAt(Vec3(1, 9, 1));
    ExpectNear(t.Forward(), Vec3(0, 1, 0));

    // From here each setter is checked on its own axis alone; where the other two axes end up is
    // left open.
    t.SetUp(Vec3(1, 0, 0));
    ExpectNear(t.Up(), Vec3(1, 0, 0));
    t.SetRight(Vec3(0, -1, 0));
    ExpectNear(t.Right(), Vec3(0, -1, 0));
    t.SetUp(Vec3(0, -1, 0));
    ExpectNear(t.Up(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace tf::testing
