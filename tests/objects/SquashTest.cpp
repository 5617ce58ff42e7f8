/*
 * Drops a ball on a floor and follows how far Squash flattens it, then turns the ball on its side
 * and wilts it. The fixture nests ball, pivot and spin, which lets the test tell the flattening,
 * read from the pivot, from the turn, read from the spin.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/Squash.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

class SquashTest : public SceneTest {
protected:
    SquashTest() {
        Create("Floor").AddComponent<BoxCollider2D>().SetSize(Vec2(10.0f, 1.0f));
        ball = &Create("Ball");
        // Held inactive until pivot and spin are assigned, so Squash is switched on with both
        // references set.
        ball->SetActive(false);
        ball->GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
        ball->AddComponent<RigidBody2D>();
        ball->AddComponent<CircleCollider2D>().SetRadius(0.3f);
        squash = &ball->AddComponent<Squash>();
        SceneObject& pivot = Create("Pivot", ball);
        SceneObject& spin = Create("Spin", &pivot);
        squash->pivot = pivot;
        squash->spin = spin;
        ball->SetActive(true);
    }

    SceneObject* ball = nullptr;
    Squash* squash = nullptr;
};

TEST_F(SquashTest, ALandingSquashesAlongTheWorldsUpAndSpringsBack) {
    // The peak has to be kept while stepping, as the amount is back at zero by the last frame.
    float most = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        most = std::max(most, squash->Amount());
    }
    EXPECT_GT(most, 0.5f) << "it landed from 2.2 units up";
    EXPECT_FLOAT_EQ(squash->Amount(), 0.0f) << "and sprang back";

    // Ninety degrees takes right to up, so a pivot that turned along with the ball would miss by
    // about 1.41.
    ball->GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    squash->Wilt();
    StepSeconds(1.0);
    const Transform& pivot = squash->pivot->GetTransform();
    const Transform& spin = squash->spin->GetTransform();
    const Vec3 right(1.0f, 0.0f, 0.0f);
    EXPECT_LT(glm::length(pivot.Rotation() * right - right), 1e-4f) << "the squash stays upright";
    EXPECT_LT(glm::length(spin.Rotation() * right - ball->GetTransform().Rotation() * right), 1e-4f)
        << "the drawing still turns with the ball";
    EXPECT_LT(pivot.LocalScale().y, 0.7f) << "wilted flat";
    EXPECT_GT(pivot.LocalScale().x, 1.3f);
}

}  // namespace
}  // namespace tf::testing
