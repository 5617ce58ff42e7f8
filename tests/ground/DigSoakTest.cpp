#include <gtest/gtest.h>

#include <string>

#include "tests/support/DigSoak.h"

namespace tf::testing {
namespace {

class DigSoakTest : public ::testing::TestWithParam<DigSoakSetup> {};

// Thousands of random cuts, each rebuilt and checked on its own, on grids from coarse (where
// rounding makes rings touch, share points and cross) to fine. A fault that one cut leaves
// behind shows at that cut, not only after a whole drag step.
TEST_P(DigSoakTest, EveryCutKeepsTheMeshTrueToTheRings) {
    constexpr int Cuts = 1000;
    DigSoak soak(GetParam());
    for (int i = 0; i < Cuts; ++i) {
        soak.Cut();
        const std::string problem = soak.Check();
        ASSERT_TRUE(problem.empty()) << problem;
    }
    EXPECT_FALSE(soak.Rings().empty()) << "the soak dug everything away and tested nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Grids, DigSoakTest,
    ::testing::Values(
        // Four grid units per world unit: most cuts round to a few points.
        DigSoakSetup{"Grid4", {10.0f, 8.0f}, 4, 0.2f, 1.2f, 3, 12, 1.0f, 11},
        // The levels' own resolution.
        DigSoakSetup{"Grid100", {8.0f, 6.0f}, 100, 0.05f, 0.7f, 3, 40, 0.8f, 12},
        // The ground's default.
        DigSoakSetup{"Grid1024", {8.0f, 6.0f}, 1024, 0.05f, 0.7f, 3, 40, 0.8f, 13},
        // Fine: coordinates in the hundreds of thousands, tiny slivers.
        DigSoakSetup{"Grid65536", {6.0f, 5.0f}, 65536, 0.02f, 0.5f, 3, 40, 0.6f, 14}),
    [](const ::testing::TestParamInfo<DigSoakSetup>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace tf::testing
