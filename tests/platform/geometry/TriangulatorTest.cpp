/*
 * Feeds integer rings to the Triangulator and judges the vertices, triangles and inside flags that
 * come out. Small helpers find a vertex by its grid point, collect the undirected edges and check
 * the turning direction, so tests never depend on vertex numbering. Plain shapes are measured by
 * area alone. Awkward ring sets also go on through EvenOddFilter, whose result must match both a
 * known area and the naive filter of the shared test helpers. Some tests call the same
 * Triangulator again, so state left over from an earlier call would show.
 */
#include "platform/geometry/Triangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry/EvenOddFilter.h"
#include "tests/platform/geometry/RingTestSupport.h"

namespace tf {
namespace {

using testing::Area;
using testing::Rectangle;

using Edge = std::pair<std::uint32_t, std::uint32_t>;

// Searches linearly and compares exactly, which works because grid coordinates of this size
// convert to double without rounding. A missing point records a non-fatal failure and yields 0, so
// the caller carries on with a valid-looking index while the test is already marked as failed.
std::uint32_t VertexAt(const Triangulation& t, GridPoint p) {
    for (std::uint32_t i = 0; i < t.vertices.size(); ++i) {
        if (t.vertices[i].x == static_cast<double>(p.X) &&
            t.vertices[i].y == static_cast<double>(p.Y)) {
            return i;
        }
    }
    ADD_FAILURE() << "no vertex at (" << p.X << ", " << p.Y << ")";
    return 0;
}

// Each edge is stored with the smaller index first, so the two triangles sharing it, which run
// along it in opposite directions, give one entry. Lookups must order their pair the same way.
std::set<Edge> EdgesOf(const Triangulation& t) {
    std::set<Edge> edges;
    for (const Triangulation::Triangle& triangle : t.triangles) {
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t a = triangle[i];
            const std::uint32_t b = triangle[(i + 1) % 3];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return edges;
}

// Measures one triangle at a time, since a sum over all of them could hide a clockwise one. The
// bound is strict, so a triangle with no area fails as well.
void ExpectCounterClockwise(const Triangulation& t) {
    for (const Triangulation::Triangle& triangle : t.triangles) {
        EXPECT_GT(Area(t, std::span(&triangle, 1)), 0.0);
    }
}

TEST(Triangulator, SlabIsTwoTriangles) {
    Triangulator triangulator;
    Triangulation result;
    triangulator.Triangulate(RingSet{{{0, 0}, {0, 1024}, {1024, 1024}, {1024, 0}}}, result);
    ASSERT_EQ(result.vertices.size(), 4u);
    ASSERT_EQ(result.triangles.size(), 2u);
    ExpectCounterClockwise(result);
    EXPECT_DOUBLE_EQ(Area(result, result.triangles), 1024.0 * 1024.0);
}

// Rings of a slab with a hole and an island in it: every ring edge stays an edge, hole triangles
// are there for the filter to drop, and no vertex is added.
TEST(Triangulator, KeepsEveryRingEdgeAndAddsNoVertex) {
    // The rings have 4, 5 and 3 distinct corners, which makes the 12 vertices expected below.
    const RingSet rings{Rectangle(0, 0, 3000, 2000),
                        {{500, 500}, {2500, 600}, {2400, 1500}, {1500, 1000}, {600, 1500}},
                        {{1000, 700}, {1400, 700}, {1200, 900}}};
    Triangulator triangulator;
    Triangulation result;
    triangulator.Triangulate(rings, result);
    EXPECT_EQ(result.vertices.size(), 12u);
    ExpectCounterClockwise(result);
    const std::set<Edge> edges = EdgesOf(result);
    for (const Ring& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::uint32_t a = VertexAt(result, ring[i]);
            const std::uint32_t b = VertexAt(result, ring[(i + 1) % ring.size()]);
            EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)}))
                << "ring edge " << a << "-" << b << " missing";
        }
    }
    // Holes are not carved here: the triangles cover the whole slab.
    EXPECT_DOUBLE_EQ(Area(result, result.triangles), 3000.0 * 2000.0);
}

// Bays in the outline are outside every ring: they are left out, as the area shows.
TEST(Triangulator, LeavesOutTrianglesOutsideTheRings) {
    // The comb has two bays, x from 200 to 400 and from 600 to 800, both open at the top and 900
    // deep. The area left is 1000000 - 2 * 180000 = 640000.
    const Ring comb{{0, 0},      {0, 1000},  {200, 1000}, {200, 100},  {400, 100},   {400, 1000},
                    {600, 1000}, {600, 100}, {800, 100},  {800, 1000}, {1000, 1000}, {1000, 0}};
    Triangulator triangulator;
    Triangulation result;
    triangulator.Triangulate(RingSet{comb}, result);
    ExpectCounterClockwise(result);
    EXPECT_DOUBLE_EQ(Area(result, result.triangles), 1000.0 * 1000 - 2 * 200.0 * 900);
}

TEST(Triangulator, FewerThanThreePointsGiveNothing) {
    const std::vector<RingSet> cases{
        {}, {Ring{}}, {{{0, 0}, {5, 5}}}, {{{0, 0}}, {{7, 7}}}, {Ring{}, {{1, 1}, {2, 9}}, {}}};
    Triangulator triangulator;
    for (const RingSet& rings : cases) {
        // The result starts with stale contents in all three lists, so the checks below prove that
        // the call clears them and does not merely add nothing.
        Triangulation result{{{1.0, 2.0}}, {{0, 0, 0}}, {1}};
        triangulator.Triangulate(rings, result);
        EXPECT_TRUE(result.vertices.empty());
        EXPECT_TRUE(result.triangles.empty());
        EXPECT_TRUE(result.oddInside.empty());
    }
}

TEST(Triangulator, FlatRingsGiveVerticesButNoTriangles) {
    Triangulator triangulator;
    Triangulation result;
    triangulator.Triangulate(RingSet{{{0, 0}, {5, 5}, {10, 10}}}, result);
    EXPECT_EQ(result.vertices.size(), 3u);
    EXPECT_TRUE(result.triangles.empty());
    // Runs into the same result as before. Equal points share one vertex, so four copies of (3, 3)
    // leave a single vertex, and the three from the first call must be gone.
    triangulator.Triangulate(RingSet{{{3, 3}, {3, 3}, {3, 3}, {3, 3}}}, result);
    EXPECT_EQ(result.vertices.size(), 1u);
    EXPECT_TRUE(result.triangles.empty());
}

// One ring set with the answers expected for it. The area is the even-odd one: ground covered by
// two rings counts as uncovered.
struct AwkwardCase {
    std::string name;
    RingSet rings;
    double area;
    // Every ring edge is one triangulation edge, so the triangulation knows each inside.
    bool insideKnown;

    // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const AwkwardCase& c, std::ostream* out) { *out << c.name; }
};

class AwkwardRings : public ::testing::TestWithParam<AwkwardCase> {};

// What rounding in the clipper can hand over: the ground must come through whole.
TEST_P(AwkwardRings, TriangulateWithoutLosingGround) {
    const RingSet& rings = GetParam().rings;
    Triangulator triangulator;
    EvenOddFilter filter;
    Triangulation result;
    std::vector<Triangulation::Triangle> kept;
    ASSERT_NO_THROW(triangulator.Triangulate(rings, result));
    ExpectCounterClockwise(result);
    for (const Ring& ring : rings) {
        for (const GridPoint p : ring) {
            // The index is not needed. The call is made for the failure it records when a ring
            // point has no vertex.
            VertexAt(result, p);
        }
    }
    // The flags come either for all triangles or not at all. An empty list is the sign that ring
    // edges were split or crossed, so inside cannot be read from them.
    EXPECT_EQ(result.oddInside.size(), GetParam().insideKnown ? result.triangles.size() : 0u);
    filter.Filter(rings, result, kept);
    // The tolerance scales with the area, so for SameRingTwice it is 0 and the kept area must be
    // exactly 0.
    EXPECT_NEAR(Area(result, kept), GetParam().area, 1e-9 * GetParam().area);
    // Compares whole vectors, so the filter must also keep the triangles in the order of the
    // triangulation.
    EXPECT_EQ(kept, testing::NaiveFilter(rings, result));
}

// Areas follow from the corners. In CrossingRings the second ring covers 100 * 47 = 4700 and the
// overlap is 50 * 47 = 2350, which is taken off twice because it lies in both rings. In
// HoleTouchesOutline the triangle has base 60 and height 50, so 1500 goes. The inside is unknown
// where a corner lies within another edge, edges overlap in part, or edges cross; edges shared
// whole are fine. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwkwardRings,
    ::testing::Values(
        AwkwardCase{"TouchAtCorner",
                    {Rectangle(0, 0, 100, 100), Rectangle(100, 100, 200, 200)},
                    20000,
                    true},
        AwkwardCase{"HoleTouchesOutline",
                    {Rectangle(0, 0, 100, 100), {{0, 50}, {50, 20}, {50, 80}}},
                    10000 - 1500,
                    false},
        AwkwardCase{"CornerOnEdge",
                    {Rectangle(0, 0, 100, 100), {{100, 50}, {150, 0}, {150, 90}}},
                    10000 + 2250,
                    false},
        AwkwardCase{
            "SharedEdge", {Rectangle(0, 0, 100, 100), Rectangle(100, 0, 200, 100)}, 20000, true},
        AwkwardCase{"OverlappingEdges",
                    {Rectangle(0, 0, 100, 100), Rectangle(100, 20, 200, 70)},
                    15000,
                    false},
        AwkwardCase{
            "SameRingTwice", {Rectangle(0, 0, 100, 100), Rectangle(0, 0, 100, 100)}, 0, true},
        AwkwardCase{"RepeatedPoints",
                    {{{0, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 100}, {100, 0}}},
                    10000,
                    true},
        AwkwardCase{"CrossingRings",
                    {Rectangle(0, 0, 100, 100), Rectangle(50, 30, 150, 77)},
                    10000 + 4700 - 2 * 2350,
                    false},
        AwkwardCase{"SelfCrossingRing", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, 5000, false},
        AwkwardCase{"PinchedRing",
                    {{{0, 0}, {0, 100}, {50, 50}, {100, 100}, {100, 0}, {50, 50}}},
                    5000,
                    true},
        AwkwardCase{"SpikeBackOnItself",
                    {{{0, 0}, {0, 100}, {100, 100}, {200, 100}, {100, 100}, {100, 0}}},
                    10000,
                    true}),
    [](const ::testing::TestParamInfo<AwkwardCase>& caseInfo) { return caseInfo.param.name; });

TEST(Triangulator, CoordinateOutOfRangeThrows) {
    Triangulator triangulator;
    Triangulation result;
    // Only the second point of this ring is out of range, by a single unit. It is the second ring
    // passed, and the message counts from zero, hence "ring 1, point 1".
    const Ring wild{{0, 0}, {Triangulator::MaxCoordinate + 1, 0}, {0, 10}};
    try {
        // The good rectangle goes first, so the error comes with an acceptable ring ahead of it,
        // and still no vertices may remain in the result.
        triangulator.Triangulate(RingSet{Rectangle(0, 0, 5, 5), wild}, result);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("ring 1, point 1"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(result.vertices.empty());
    // The triangulator still works afterwards.
    triangulator.Triangulate(RingSet{Rectangle(0, 0, 5, 5)}, result);
    EXPECT_EQ(result.triangles.size(), 2u);
}

}  // namespace
}  // namespace tf
