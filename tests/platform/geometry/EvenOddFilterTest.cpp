#include "platform/geometry/EvenOddFilter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulator.h"
#include "tests/platform/geometry/RingTestSupport.h"

namespace tf {
namespace {

using testing::Area;
using testing::Rectangle;

int RingsHolding(const RingSet& rings, GridPoint point) {
    RingClipper clipper;
    int count = 0;
    for (const Ring& ring : rings) {
        count += clipper.Side(point, ring) == RingSide::Inside ? 1 : 0;
    }
    return count;
}

// Slab, a hole in it and an island in the hole: island triangles lie inside three rings and are
// kept, triangles of the hole around it inside two and are dropped.
TEST(EvenOddFilter, KeepsIslandInHoleAndDropsTheHole) {
    const RingSet rings{Rectangle(0, 0, 4096, 4096), Rectangle(1024, 1024, 3072, 3072),
                        Rectangle(1536, 1536, 2560, 2560)};
    Triangulator triangulator;
    Triangulation triangulation;
    triangulator.Triangulate(rings, triangulation);
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    filter.Filter(rings, triangulation, kept);

    // The triangulation itself already knows which triangles are ground.
    ASSERT_EQ(triangulation.oddInside.size(), triangulation.triangles.size());
    for (std::size_t i = 0; i < triangulation.triangles.size(); ++i) {
        const int holding =
            RingsHolding(rings, EvenOddFilter::Centroid(triangulation, triangulation.triangles[i]));
        EXPECT_EQ(triangulation.oddInside[i], holding % 2);
    }
    int island = 0;
    for (const Triangulation::Triangle& t : kept) {
        const int holding = RingsHolding(rings, EvenOddFilter::Centroid(triangulation, t));
        EXPECT_TRUE(holding == 1 || holding == 3);
        island += holding == 3 ? 1 : 0;
    }
    EXPECT_EQ(island, 2);
    EXPECT_DOUBLE_EQ(Area(triangulation, kept), 4096.0 * 4096 - 2048.0 * 2048 + 1024.0 * 1024);
    EXPECT_EQ(kept.size(), triangulation.triangles.size() - 8);
}

struct SliverCase {
    std::string name;
    Ring ring;
    bool kept;

    friend void PrintTo(const SliverCase& c, std::ostream* out) { *out << c.name; }
};

class TruncatedCentroid : public ::testing::TestWithParam<SliverCase> {};

// A one-triangle ground: it is kept only if its centroid, truncated toward zero, lies strictly
// inside the ring.
TEST_P(TruncatedCentroid, DecidesTheTriangle) {
    const RingSet rings{GetParam().ring};
    Triangulator triangulator;
    Triangulation triangulation;
    triangulator.Triangulate(rings, triangulation);
    ASSERT_EQ(triangulation.triangles.size(), 1u);
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    filter.Filter(rings, triangulation, kept);
    EXPECT_EQ(kept.size(), GetParam().kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncatedCentroid,
    ::testing::Values(
        // Centroid (1, 2/3) truncates to (1, 0), on the bottom edge.
        SliverCase{"OnEdge", {{0, 0}, {3, 0}, {0, 2}}, false},
        // Centroid (-1, -2/3) truncates toward zero to (-1, 0), again on the edge.
        SliverCase{"OnEdgeBelowZero", {{0, 0}, {-3, 0}, {0, -2}}, false},
        // Centroid (10/3, 10/3) truncates to (3, 3), on the slanted edge x + y = 6.
        SliverCase{"OnSlantedEdge", {{0, 6}, {6, 0}, {4, 4}}, false},
        // Centroid (5/3, 5/3) truncates to (1, 1), strictly inside.
        SliverCase{"Inside", {{0, 0}, {5, 0}, {0, 5}}, true},
        // Centroid (-5/3, -5/3) truncates toward zero to (-1, -1), strictly inside.
        SliverCase{"InsideBelowZero", {{0, 0}, {0, -5}, {-5, 0}}, true},
        // Coordinates too large for 64-bit side tests take the wide way to the same answers.
        SliverCase{"InsideFarOut",
                   {{std::int64_t{1} << 40, 0},
                    {(std::int64_t{1} << 40) + 5, 0},
                    {std::int64_t{1} << 40, 5}},
                   true},
        SliverCase{"OnEdgeFarOut",
                   {{std::int64_t{1} << 40, 0},
                    {(std::int64_t{1} << 40) + 3, 0},
                    {std::int64_t{1} << 40, 2}},
                   false},
        // Centroid (199/3, 5/3) truncates to (66, 1), below the sliver.
        SliverCase{"OutsideAfterTruncation", {{0, 1}, {99, 2}, {100, 2}}, false}),
    [](const ::testing::TestParamInfo<SliverCase>& caseInfo) { return caseInfo.param.name; });

// On one ring's boundary and inside another: only the other counts.
TEST(EvenOddFilter, BoundaryOfOneRingDoesNotHideAnother) {
    const Triangulation triangulation{{{0.0, 0.0}, {30.0, 0.0}, {0.0, 30.0}}, {{0, 1, 2}}, {}};
    // The centroid (10, 10) lies on the left edge of the first ring, inside the second.
    const RingSet onEdgeAndInside{Rectangle(10, 0, 20, 20), Rectangle(0, 0, 40, 40)};
    const RingSet onTwoEdges{Rectangle(10, 0, 20, 20), Rectangle(0, 10, 40, 40)};
    const RingSet insideTwo{Rectangle(5, 5, 20, 20), Rectangle(0, 0, 40, 40)};
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    filter.Filter(onEdgeAndInside, triangulation, kept);
    EXPECT_EQ(kept.size(), 1u);
    filter.Filter(onTwoEdges, triangulation, kept);
    EXPECT_EQ(kept.size(), 0u);
    filter.Filter(insideTwo, triangulation, kept);
    EXPECT_EQ(kept.size(), 0u);
}

TEST(EvenOddFilter, RingsOfFewerThanThreePointsHoldNothing) {
    const Triangulation triangulation{{{0.0, 0.0}, {30.0, 0.0}, {0.0, 30.0}}, {{0, 1, 2}}, {}};
    const RingSet rings{Rectangle(0, 0, 40, 40), {{0, 10}, {40, 10}}, {{10, 10}}};
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    filter.Filter(rings, triangulation, kept);
    EXPECT_EQ(kept.size(), 1u);
    filter.Filter(RingSet{}, triangulation, kept);
    EXPECT_TRUE(kept.empty());
}

TEST(EvenOddFilter, BadTrianglesThrow) {
    const RingSet rings{Rectangle(0, 0, 40, 40)};
    EvenOddFilter filter;
    std::vector<Triangulation::Triangle> kept;
    const Triangulation missingVertex{{{0.0, 0.0}, {30.0, 0.0}}, {{0, 1, 2}}, {}};
    EXPECT_THROW(filter.Filter(rings, missingVertex, kept), std::out_of_range);
    const Triangulation farAway{{{0.0, 0.0}, {3e19, 0.0}, {0.0, 3e19}}, {{0, 1, 2}}, {}};
    EXPECT_THROW(filter.Filter(rings, farAway, kept), std::out_of_range);
}

}  // namespace
}  // namespace tf
