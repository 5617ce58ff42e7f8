#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/AxisMapping.h"
#include "platform/drawing/CoverageSpans.h"

namespace tf::testing {
namespace {

// How many times each pixel of a w x h area is covered, from the spans.
std::vector<int> Coverage(const CoverageSpans& spans, int width, int height) {
    std::vector<int> count(static_cast<std::size_t>(width * height), 0);
    for (std::size_t row = 0; row < spans.RowCount(); ++row) {
        for (const CoverageSpans::Span& span : spans.Rows()[row]) {
            for (int x = span.x0; x < span.x1; ++x) {
                ++count[static_cast<std::size_t>((spans.Top() + static_cast<int>(row)) * width +
                                                 x)];
            }
        }
    }
    return count;
}

TEST(CoverageSpansTest, TrianglesSharingEdgesCoverEveryPixelOnce) {
    // A 40 x 30 rectangle cut into a fan around an off-centre point with odd fractions, so
    // the shared edges are slanted and fall between pixel centres.
    const std::vector<Vec2> positions = {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {17.3f, 11.7f}};
    const std::vector<int> fan = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    CoverageSpans spans;
    spans.Build(positions, fan, 0, 0, 40, 30);
    for (int count : Coverage(spans, 40, 30)) {
        ASSERT_EQ(count, 1);
    }
    // Joined into one run a row.
    for (const auto& row : spans.Rows()) {
        ASSERT_EQ(row.size(), 1u);
    }
}

TEST(CoverageSpansTest, PixelIsCoveredWhenItsCentreIsInside) {
    // Edges at 2.4 and 5.5: centres 2.5, 3.5 and 4.5 are inside, 5.5 is on the right edge (out).
    const std::vector<Vec2> positions = {{2.4f, 0}, {5.5f, 0}, {5.5f, 4}, {2.4f, 4}};
    const std::vector<int> square = {0, 3, 2, 0, 2, 1};
    CoverageSpans spans;
    spans.Build(positions, square, 0, 0, 10, 10);
    ASSERT_EQ(spans.Rows()[0].size(), 1u);
    EXPECT_EQ(spans.Rows()[0][0].x0, 2);
    EXPECT_EQ(spans.Rows()[0][0].x1, 5);
    EXPECT_EQ(spans.Rows()[3].size(), 1u);
    EXPECT_TRUE(spans.Rows()[4].empty());
}

TEST(CoverageSpansTest, ClipCutsRunsAndRows) {
    const std::vector<Vec2> positions = {{-10, -10}, {50, -10}, {50, 50}, {-10, 50}};
    const std::vector<int> square = {0, 3, 2, 0, 2, 1};
    CoverageSpans spans;
    spans.Build(positions, square, 5, 3, 20, 9);
    ASSERT_EQ(spans.RowCount(), 6u);
    EXPECT_EQ(spans.Top(), 3);
    for (std::size_t row = 0; row < spans.RowCount(); ++row) {
        ASSERT_EQ(spans.Rows()[row].size(), 1u);
        EXPECT_EQ(spans.Rows()[row][0].x0, 5);
        EXPECT_EQ(spans.Rows()[row][0].x1, 20);
    }
}

TEST(AxisMappingTest, FoundOnlyWhenTextureRunsAlongTheAxes) {
    const std::vector<Vec2> devices = {{100, 500}, {180, 500}, {100, 420}, {150, 460}};
    // 80 pixels a tile, v up while device y runs down.
    const std::vector<Vec2> straight = {{0, 0}, {1, 0}, {0, 1}, {0.625f, 0.5f}};
    const auto mapping = AxisMapping::Fit(devices, straight);
    ASSERT_TRUE(mapping.has_value());
    EXPECT_NEAR(mapping->scale.x, 1.0f / 80.0f, 1e-6f);
    EXPECT_NEAR(mapping->scale.y, -1.0f / 80.0f, 1e-6f);
    // Turned a quarter: u follows device y.
    const std::vector<Vec2> turned = {{0, 0}, {0, 1}, {-1, 0}, {-0.5f, 0.625f}};
    EXPECT_FALSE(AxisMapping::Fit(devices, turned).has_value());
    // One vertex off the straight mapping.
    std::vector<Vec2> bent = straight;
    bent[3].x += 0.1f;
    EXPECT_FALSE(AxisMapping::Fit(devices, bent).has_value());
}

}  // namespace
}  // namespace tf::testing
