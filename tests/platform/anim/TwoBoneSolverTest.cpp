#include "platform/anim/TwoBoneSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tf {
namespace {

constexpr float Near = 1e-5f;

struct ReachCase {
    const char* name;
    Vec2 goal;
    float bendSide;
    bool reached;
    // Where the tip must end up.
    Vec2 tip;
};

class TwoBoneSolverTest : public ::testing::TestWithParam<ReachCase> {};

// A hip at (1, 2) with a thigh of 0.3 and a shin of 0.2.
TEST_P(TwoBoneSolverTest, TheTipReachesWhatItCanAndTheBonesKeepTheirLengths) {
    const ReachCase& c = GetParam();
    const Vec2 root(1.0f, 2.0f);
    const TwoBoneReach reach = TwoBoneSolver::Solve(root, 0.3f, 0.2f, c.goal, c.bendSide);
    EXPECT_EQ(reach.reached, c.reached);
    EXPECT_NEAR(reach.tip.x, c.tip.x, Near);
    EXPECT_NEAR(reach.tip.y, c.tip.y, Near);
    EXPECT_NEAR(glm::length(reach.joint - root), 0.3f, Near);
    EXPECT_NEAR(glm::length(reach.tip - reach.joint), 0.2f, Near);
    const float side = TwoBoneSolver::Cross(reach.tip - root, reach.joint - root);
    if (c.reached && glm::length(c.goal - root) < 0.5f - Near) {
        // The knee bends to the side asked for.
        EXPECT_GT(side * c.bendSide, 0.0f);
    } else {
        // Straight (or folded flat): the joint lies on the line to the goal.
        EXPECT_NEAR(side, 0.0f, Near);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Goals, TwoBoneSolverTest,
    ::testing::Values(
        ReachCase{"StraightDownBentForwards", {1.0f, 1.6f}, 1.0f, true, {1.0f, 1.6f}},
        ReachCase{"StraightDownBentBackwards", {1.0f, 1.6f}, -1.0f, true, {1.0f, 1.6f}},
        ReachCase{"AheadAndBelow", {1.25f, 1.75f}, 1.0f, true, {1.25f, 1.75f}},
        ReachCase{"ExactlyAtFullReach", {1.0f, 1.5f}, 1.0f, true, {1.0f, 1.5f}},
        // Out of reach: straightened towards the goal, the tip 0.5 along the line to it.
        ReachCase{"FarBelow", {1.0f, 0.0f}, 1.0f, false, {1.0f, 1.5f}},
        ReachCase{"FarAside", {4.0f, 6.0f}, -1.0f, false, {1.3f, 2.4f}},
        // Inside the fold (closer than 0.3 - 0.2): folded flat towards the goal.
        ReachCase{"TooClose", {1.0f, 1.95f}, 1.0f, false, {1.0f, 1.9f}}),
    [](const ::testing::TestParamInfo<ReachCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

TEST(TwoBoneSolver, AGoalOnTheRootFoldsTheLimbAlongTheFallback) {
    // Equal bones fold the tip right back onto the root.
    const TwoBoneReach reach =
        TwoBoneSolver::Solve(Vec2(0.0f), 0.3f, 0.3f, Vec2(0.0f), 1.0f, Vec2(1.0f, 0.0f));
    EXPECT_TRUE(reach.reached);
    EXPECT_NEAR(glm::length(reach.tip), 0.0f, Near);
    EXPECT_NEAR(reach.joint.x, 0.3f, Near);
    EXPECT_NEAR(reach.joint.y, 0.0f, Near);
}

TEST(TwoBoneSolver, AnglesAreSignedAnticlockwiseAndZeroWithoutADirection) {
    EXPECT_NEAR(TwoBoneSolver::AngleBetween({1.0f, 0.0f}, {0.0f, 2.0f}), Pi / 2.0f, Near);
    EXPECT_NEAR(TwoBoneSolver::AngleBetween({1.0f, 0.0f}, {0.0f, -2.0f}), -Pi / 2.0f, Near);
    EXPECT_EQ(TwoBoneSolver::AngleBetween({0.0f, 0.0f}, {0.0f, 1.0f}), 0.0f);
    const Vec2 turned = TwoBoneSolver::Turned({0.0f, -1.0f}, Pi / 2.0f);
    EXPECT_NEAR(turned.x, 1.0f, Near);
    EXPECT_NEAR(turned.y, 0.0f, Near);
}

}  // namespace
}  // namespace tf
