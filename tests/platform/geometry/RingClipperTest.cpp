/*
 * Checks the cuts and the point tests of RingClipper against rings worked out by hand. Each row of
 * the difference table goes through two tests: one compares the resulting rings in canonical form,
 * the other replays the recorded RingChange over the subject's edges and expects to arrive at the
 * result's edges. Single tests then cover what a table cannot show: which edges get recorded, a
 * result that is also the subject, and what stays untouched when a coordinate is out of range. A
 * second table places points inside, outside or on the boundary of small rings.
 */
#include "platform/geometry/RingClipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/geometry/RingTestSupport.h"

namespace tf {
namespace {

using testing::Canonical;
using testing::Rectangle;

const Ring Slab = Rectangle(0, 0, 1024, 1024);

// One cut: the ground, the rings dug out of it and the rings that must remain. A hole is expected
// as a ring of its own next to the ring around it, since ground is whatever lies inside an odd
// number of rings.
struct DifferenceCase {
    std::string name;
    RingSet subject;
    RingSet clip;
    RingSet expected;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name when a test
    // fails, not a dump of its members.
    friend void PrintTo(const DifferenceCase& c, std::ostream* out) { *out << c.name; }
};

class RingDifference : public ::testing::TestWithParam<DifferenceCase> {};

// Only the canonical forms are compared, but with no tolerance. The result starts out holding a
// ring because rows that expect no rings at all, such as EverythingDugAway, would fail if the cut
// added to its output where it has to replace it.
TEST_P(RingDifference, GivesExactRings) {
    const DifferenceCase& c = GetParam();
    RingClipper clipper;
    RingSet result{{{5, 5}, {6, 6}, {7, 5}}};  // stale content must go
    clipper.Difference(c.subject, c.clip, result);
    EXPECT_EQ(Canonical(result), Canonical(c.expected));
}

using EdgeCounts = std::map<
    std::pair<std::pair<std::int64_t, std::int64_t>, std::pair<std::int64_t, std::int64_t>>, int>;

// Adds sign to the tally of every edge, including the closing one from the last point back to the
// first. An edge carried by two rings tallies twice, and an empty ring adds nothing.
void Count(const RingSet& rings, EdgeCounts& counts, int sign) {
    for (const Ring& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            GridPoint a = ring[i];
            GridPoint b = ring[(i + 1) % ring.size()];
            // Both directions of an edge must share one key. The order has to be that of
            // RingChange, because recorded edges are tallied by their from and to as they stand;
            // with another order the same edge would sit under two keys and never cancel.
            if (RingChange::Before(b, a)) {
                std::swap(a, b);
            }
            counts[{{a.X, a.Y}, {b.X, b.Y}}] += sign;
        }
    }
}

// Following what the cut recorded takes the subject's ring edges to the result's, one for one.
TEST_P(RingDifference, RecordsTheRingEdgesItChanged) {
    const DifferenceCase& c = GetParam();
    RingClipper clipper;
    RingSet result;
    RingChange change;
    clipper.Difference(c.subject, c.clip, result, &change);
    // With several clip rings the change is only marked as untrusted, so there is no ledger to
    // balance. An empty clip set does not count as several and goes through the full check.
    if (c.clip.size() > 1) {
        EXPECT_FALSE(change.Trusted()) << "several clip rings";
        return;
    }
    ASSERT_TRUE(change.Trusted());
    EdgeCounts counts;
    Count(c.subject, counts, +1);
    change.Net();
    for (const RingChange::Edge& edge : change.Edges()) {
        // The count is signed, negative for edges taken out and positive for new ones, so one
        // addition serves both.
        counts[{{edge.from.X, edge.from.Y}, {edge.to.X, edge.to.Y}}] += edge.count;
    }
    Count(result, counts, -1);
    // Edges that balance stay in the map with zero, so each edge seen on any side is checked. A
    // removal that was not recorded shows up as 1, a new edge that was not recorded as -1.
    for (const auto& [edge, count] : counts) {
        EXPECT_EQ(count, 0) << "edge (" << edge.first.first << ", " << edge.first.second << ") - ("
                            << edge.second.first << ", " << edge.second.second << ")";
    }
}

// Nothing is recorded from a cut that fails.
TEST(RingClipper, AFailedCutRecordsNothing) {
    RingClipper clipper;
    RingSet result;
    RingChange change;
    // The second point lies one step beyond the largest allowed coordinate.
    const Ring wild{{0, 0}, {RingClipper::MaxCoordinate + 1, 0}, {0, 10}};
    EXPECT_THROW(clipper.Difference(RingSet{Slab}, wild, result, &change), std::out_of_range);
    EXPECT_TRUE(change.Edges().empty());
    EXPECT_TRUE(change.Trusted());
}

// Edges near the clip that the cut left alone are recorded as taken out and put back, and
// netting drops them; the far ones are not looked at.
TEST(RingClipper, RecordsOnlyEdgesNearTheClip) {
    RingClipper clipper;
    RingSet result;
    RingChange change;
    // A hole the cut reaches into, and one far from it.
    const RingSet subject{Slab, Rectangle(100, 100, 200, 200), Rectangle(800, 800, 900, 900)};
    clipper.Difference(subject, Rectangle(150, 150, 250, 250), result, &change);
    ASSERT_TRUE(change.Trusted());
    // This has to run before Net, which would drop the untouched edges it is meant to look at. The
    // smaller coordinate is compared because an edge may begin near the clip and run far past it,
    // as the slab's bottom edge does from x = 0 to 1024.
    for (const RingChange::Edge& edge : change.Edges()) {
        EXPECT_LT(std::min(edge.from.X, edge.to.X), 250 + RingClipper::NearClip);
        EXPECT_LT(std::min(edge.from.Y, edge.to.Y), 250 + RingClipper::NearClip);
    }
    change.Net();
    // The hole takes in the clip: its two edges at the corner (200, 200) go, six come.
    int removed = 0;
    int added = 0;
    // The edges from (200, 100) and (100, 200) to the corner go. The new outline runs (200, 100),
    // (200, 150), (250, 150), (250, 250), (150, 250), (150, 200), (100, 200), which is six edges.
    for (const RingChange::Edge& edge : change.Edges()) {
        removed += edge.count < 0 ? -edge.count : 0;
        added += edge.count > 0 ? edge.count : 0;
    }
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(added, 6);
}

// Takes its ring by value, so the shared constant passed in keeps its direction.
Ring Reversed(Ring ring) {
    std::reverse(ring.begin(), ring.end());
    return ring;
}

const Ring Diamond{{768, 512}, {512, 768}, {256, 512}, {512, 256}};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. ReversedDiamondHole expects the same rings as DiamondHole: the direction of a clip
// ring must not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingDifference,
    ::testing::Values(
        DifferenceCase{"NotchFromBelow",
                       {Slab},
                       {Rectangle(256, -100, 768, 512)},
                       {{{0, 0},
                         {0, 1024},
                         {1024, 1024},
                         {1024, 0},
                         {768, 0},
                         {768, 512},
                         {256, 512},
                         {256, 0}}}},
        DifferenceCase{"DiamondHole", {Slab}, {Diamond}, {Slab, Diamond}},
        DifferenceCase{"ReversedDiamondHole", {Slab}, {Reversed(Diamond)}, {Slab, Diamond}},
        DifferenceCase{"SplitInTwo",
                       {Slab},
                       {Rectangle(400, -10, 600, 2000)},
                       {Rectangle(0, 0, 400, 1024), Rectangle(600, 0, 1024, 1024)}},
        // Overlapping clip rings cancel where they overlap.
        DifferenceCase{"OverlapOfClipRingsStays",
                       {Slab},
                       {Rectangle(-10, -10, 600, 2000), Rectangle(400, -10, 2000, 2000)},
                       {Rectangle(400, 0, 600, 1024)}},
        // Even-odd clip rings: a frame is cut, leaving an island in a hole.
        DifferenceCase{"IslandInHole",
                       {Slab},
                       {Rectangle(200, 200, 800, 800), Rectangle(400, 400, 600, 600)},
                       {Slab, Rectangle(200, 200, 800, 800), Rectangle(400, 400, 600, 600)}},
        DifferenceCase{"ClipOutsideLeavesSlab", {Slab}, {Rectangle(2000, 0, 3000, 10)}, {Slab}},
        DifferenceCase{"EverythingDugAway", {Slab}, {Rectangle(-1, -1, 1025, 1025)}, {}},
        // Cutting once nothing is left gives nothing, not an error.
        DifferenceCase{"NothingLeftToCut", {}, {Slab}, {}},
        DifferenceCase{"NothingCutFromNothing", {}, {Ring{}}, {}},
        DifferenceCase{"FlatSubject", {{{0, 0}, {5, 5}, {9, 9}}}, {Rectangle(4, 4, 6, 6)}, {}},
        // Rings away from the cut keep their part of the ground, holes included.
        DifferenceCase{"IslandAwayFromCut",
                       {Slab, Rectangle(5000, 5000, 6000, 6000)},
                       {Rectangle(100, 100, 200, 200)},
                       {Slab, Rectangle(100, 100, 200, 200), Rectangle(5000, 5000, 6000, 6000)}},
        DifferenceCase{"HoleAwayFromCut",
                       {Rectangle(0, 0, 4096, 1024), Rectangle(3000, 200, 3500, 800)},
                       {Rectangle(-10, 200, 500, 800)},
                       {{{0, 0},
                         {0, 200},
                         {500, 200},
                         {500, 800},
                         {0, 800},
                         {0, 1024},
                         {4096, 1024},
                         {4096, 0}},
                        Rectangle(3000, 200, 3500, 800)}},
        // Shapes without area cut nothing.
        DifferenceCase{"FlatClip", {Slab}, {{{10, 10}, {500, 500}, {900, 900}}}, {Slab}},
        DifferenceCase{"TwoPointClip", {Slab}, {{{10, 10}, {500, 500}}}, {Slab}},
        DifferenceCase{"EmptyClip", {Slab}, {Ring{}}, {Slab}},
        DifferenceCase{"NoClipRings", {Slab}, {}, {Slab}}),
    [](const ::testing::TestParamInfo<DifferenceCase>& caseInfo) { return caseInfo.param.name; });

// The ground is read and overwritten in the same call, so the cut must not lose subject points
// while writing. The first cut leaves two pieces; the second takes everything from y = 500 up off
// both, and would go wrong if anything of the first lingered in the clipper.
TEST(RingClipper, ResultMayBeTheSubject) {
    RingClipper clipper;
    RingSet ground{Slab};
    clipper.Difference(ground, Rectangle(400, -10, 600, 2000), ground);
    EXPECT_EQ(Canonical(ground),
              Canonical(RingSet{Rectangle(0, 0, 400, 1024), Rectangle(600, 0, 1024, 1024)}));
    // The clipper is reused for the next cut.
    clipper.Difference(ground, Rectangle(-10, 500, 2000, 2000), ground);
    EXPECT_EQ(Canonical(ground),
              Canonical(RingSet{Rectangle(0, 0, 400, 500), Rectangle(600, 0, 1024, 500)}));
}

// The ground is subject and result at once, so a cut that wrote before checking its input would
// damage it.
TEST(RingClipper, CoordinateOutOfRangeThrowsAndKeepsResult) {
    RingClipper clipper;
    RingSet ground{Slab};
    const Ring wild{{0, 0}, {RingClipper::MaxCoordinate + 1, 0}, {0, 10}};
    try {
        clipper.Difference(ground, wild, ground);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& error) {
        // Caught by hand to read the message, which must name the offending ring and point, both
        // counted from zero.
        EXPECT_NE(std::string(error.what()).find("clip ring 0, point 1"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(ground, RingSet{Slab});

    // INT64_MIN has no positive counterpart in 64 bits, so a range check by absolute value would
    // overflow on it. Subject rings and the ring given to Side are checked as well as clip rings.
    const Ring lowest{{INT64_MIN, 0}, {0, 0}, {0, 10}};
    EXPECT_THROW(clipper.Difference(RingSet{lowest}, Slab, ground), std::out_of_range);
    EXPECT_THROW(clipper.Side({0, 0}, lowest), std::out_of_range);
    EXPECT_EQ(ground, RingSet{Slab});
}

// The limit itself is still allowed. The square is twice that wide, so coordinate differences
// reach 2 * big and must not overflow.
TEST(RingClipper, LargestCoordinatesClip) {
    constexpr std::int64_t big = RingClipper::MaxCoordinate;
    RingClipper clipper;
    RingSet result;
    clipper.Difference(RingSet{Rectangle(-big, -big, big, big)}, Rectangle(0, -big, big, big),
                       result);
    EXPECT_EQ(Canonical(result), Canonical(RingSet{Rectangle(-big, -big, 0, big)}));
}

struct SideCase {
    std::string name;
    Ring ring;
    GridPoint point;
    RingSide expected;

    friend void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }
};

class RingSideOfPoint : public ::testing::TestWithParam<SideCase> {};

TEST_P(RingSideOfPoint, MatchesTable) {
    RingClipper clipper;
    EXPECT_EQ(clipper.Side(GetParam().point, GetParam().ring), GetParam().expected);
}

const Ring Square = Rectangle(0, 0, 10, 10);
// Its edges satisfy |x| + |y| = 5, so (2, 3) lies on one, (2, 2) inside and (3, 3) outside.
const Ring SmallDiamond{{0, -5}, {5, 0}, {0, 5}, {-5, 0}};
// Crosses itself at (5, 5): two triangles by the even-odd rule.
const Ring BowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};

// From (-2, 0) a ray to the right meets only the corner (5, 0), where two edges join; counting
// both would give an even number and wrongly say outside. BeyondTopEdge lies on the line through
// the top edge but past its end, so being in line with an edge is not enough for the boundary.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingSideOfPoint,
    ::testing::Values(SideCase{"Centre", Square, {5, 5}, RingSide::Inside},
                      SideCase{"NextToCorner", Square, {1, 1}, RingSide::Inside},
                      SideCase{"Right", Square, {11, 5}, RingSide::Outside},
                      SideCase{"BelowLeft", Square, {-1, -1}, RingSide::Outside},
                      SideCase{"LeftEdge", Square, {0, 5}, RingSide::OnBoundary},
                      SideCase{"TopEdge", Square, {5, 10}, RingSide::OnBoundary},
                      SideCase{"Corner", Square, {10, 10}, RingSide::OnBoundary},
                      SideCase{"FirstPoint", Square, {0, 0}, RingSide::OnBoundary},
                      SideCase{"BeyondTopEdge", Square, {11, 10}, RingSide::Outside},
                      // Rays through corners count each crossing once.
                      SideCase{"RayThroughCorner", SmallDiamond, {-2, 0}, RingSide::Inside},
                      SideCase{"RayThroughTwoCorners", SmallDiamond, {-6, 0}, RingSide::Outside},
                      SideCase{"RightOfCorner", SmallDiamond, {6, 0}, RingSide::Outside},
                      SideCase{"SlantedEdge", SmallDiamond, {2, 3}, RingSide::OnBoundary},
                      SideCase{"NearSlantedEdge", SmallDiamond, {2, 2}, RingSide::Inside},
                      SideCase{"BeyondSlantedEdge", SmallDiamond, {3, 3}, RingSide::Outside},
                      SideCase{"BowTieLobe", BowTie, {8, 5}, RingSide::Inside},
                      SideCase{"BowTieWaist", BowTie, {5, 5}, RingSide::OnBoundary},
                      SideCase{"BowTieGap", BowTie, {5, 8}, RingSide::Outside},
                      // Two points enclose nothing, not even the points themselves.
                      SideCase{"TwoPointRing", Ring{{0, 0}, {10, 0}}, {5, 0}, RingSide::Outside},
                      SideCase{"EmptyRing", Ring{}, {0, 0}, RingSide::Outside}),
    [](const ::testing::TestParamInfo<SideCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tf
