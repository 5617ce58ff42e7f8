// Seeded random digging, as a player's strokes would do it, checking the whole chain of cut,
// triangulation and filter after every drag step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulator.h"
#include "tests/platform/geometry/RingTestSupport.h"

namespace tf {
namespace {

using testing::Band;
using testing::Circle;
using testing::Float2;
using testing::Reflect;

// One digging scenario. Width, height, radius and maxMove are in world units, and resolution is
// the number of grid units to one world unit.
struct DigSetup {
    std::string name;
    float width;
    float height;
    int resolution;
    float radius;
    int sides;
    // Largest move along each axis in one drag step, in either direction.
    float maxMove;
    int strokes;
    std::uint32_t seed;

    // GoogleTest finds this by argument lookup and prints the name rather than the raw bytes of
    // the struct.
    friend void PrintTo(const DigSetup& setup, std::ostream* out) { *out << setup.name; }
};

class DigSequence : public ::testing::TestWithParam<DigSetup> {
protected:
    void Check(const RingSet& rings) {
        ASSERT_NO_THROW(triangulator_.Triangulate(rings, triangulation_));
        std::size_t points = 0;
        std::set<std::pair<double, double>> positions;
        for (const Triangulation::Vertex& v : triangulation_.vertices) {
            positions.insert({v.x, v.y});
        }
        for (const Ring& ring : rings) {
            points += ring.size();
            for (const GridPoint p : ring) {
                ASSERT_TRUE(positions.count({static_cast<double>(p.X), static_cast<double>(p.Y)}))
                    << "ring point (" << p.X << ", " << p.Y << ") lost";
            }
        }
        if (points < 3) {
            EXPECT_TRUE(triangulation_.triangles.empty());
            return;
        }
        for (const Triangulation::Triangle& t : triangulation_.triangles) {
            for (const std::uint32_t corner : t) {
                ASSERT_LT(corner, triangulation_.vertices.size());
            }
        }
        ASSERT_NO_THROW(filter_.Filter(rings, triangulation_, kept_));
        ASSERT_EQ(kept_, testing::NaiveFilter(rings, triangulation_));
        // A triangle whose truncated centroid stays strictly inside it is judged by its own
        // inside, so only the others (slivers along ring edges) may land on the wrong side.
        const double expected = testing::EvenOddArea(rings);
        EXPECT_NEAR(testing::Area(triangulation_, kept_), expected,
                    testing::SliverArea(triangulation_) + 1e-9 * expected);
    }

    // Cuts and checks that the ground afterwards is the ground before minus the hole, at sample
    // points near the hole and anywhere on the slab. Points within two grid units of the hole's
    // outline are skipped (the clipper rounds where edges cross), as are points on a ring.
    void Cut(RingSet& ground, const Ring& hole, std::int64_t width, std::int64_t height) {
        // The ground is both input and output of the cut below, so the old state has to be copied
        // first.
        const RingSet before = ground;
        ASSERT_NO_THROW(clipper_.Difference(ground, hole, ground));
        // Starts with the bounds reversed, so that the first point of the hole begins to pull them
        // apart into its bounding box.
        std::int64_t left = width, bottom = height, right = 0, top = 0;
        for (const GridPoint p : hole) {
            left = std::min(left, p.X);
            bottom = std::min(bottom, p.Y);
            right = std::max(right, p.X);
            top = std::max(top, p.Y);
        }
        for (int i = 0; i < 8; ++i) {
            // Even samples fall around the hole, where the change happens; odd ones fall anywhere,
            // to catch damage far from it. Both reach 4 units past their box, so empty space is
            // tested too.
            const bool near = i % 2 == 0;
            std::uniform_int_distribution<std::int64_t> across(near ? left - 4 : -4,
                                                               near ? right + 4 : width + 4);
            std::uniform_int_distribution<std::int64_t> up(near ? bottom - 4 : -4,
                                                           near ? top + 4 : height + 4);
            // Braces evaluate left to right, so x is drawn before y whatever the compiler.
            const GridPoint p{across(sampler_), up(sampler_)};
            const int was = RingsHolding(before, p);
            const int now = RingsHolding(ground, p);
            if (was < 0 || now < 0 || NearOutline(hole, p)) {
                continue;
            }
            const bool inHole = clipper_.Side(p, hole) == RingSide::Inside;
            // Even-odd rule: a point is ground if an odd number of rings hold it. A point in the
            // slab alone counts 1; after a hole is cut around it the count may be 2 or 0, both
            // even, so parity is compared and not the count.
            ASSERT_EQ(now % 2 == 1, was % 2 == 1 && !inHole) << "at (" << p.X << ", " << p.Y << ")";
        }
    }

    // Rings holding the point strictly inside, or -1 if it lies on one.
    int RingsHolding(const RingSet& rings, GridPoint p) {
        int count = 0;
        for (const Ring& ring : rings) {
            const RingSide side = clipper_.Side(p, ring);
            if (side == RingSide::OnBoundary) {
                return -1;
            }
            count += side == RingSide::Inside ? 1 : 0;
        }
        return count;
    }

    // True if the point is less than two grid units from some edge, including the closing edge
    // from the last point to the first.
    static bool NearOutline(const Ring& ring, GridPoint p) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double ax = static_cast<double>(ring[i].X), ay = static_cast<double>(ring[i].Y);
            const double bx = static_cast<double>(ring[(i + 1) % ring.size()].X);
            const double by = static_cast<double>(ring[(i + 1) % ring.size()].Y);
            const double px = static_cast<double>(p.X), py = static_cast<double>(p.Y);
            const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
            // Position of the nearest point along the edge, held between its ends. For the edge
            // (0, 0) to (10, 0) and the point (13, 1) it is 1.3, cut to 1, so the distance is
            // taken to (10, 0). An edge of no length uses its first point, which avoids dividing
            // by zero.
            const double t =
                length2 > 0.0
                    ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length2, 0.0,
                                 1.0)
                    : 0.0;
            const double dx = ax + t * (bx - ax) - px, dy = ay + t * (by - ay) - py;
            // Compares squared distances, so 4.0 stands for two units and no root is needed.
            if (dx * dx + dy * dy < 4.0) {
                return true;
            }
        }
        return false;
    }

    // Separate from the generator of the strokes, so changing the number of samples does not
    // change what is dug.
    std::mt19937 sampler_{99};
    RingClipper clipper_;
    Triangulator triangulator_;
    EvenOddFilter filter_;
    Triangulation triangulation_;
    std::vector<Triangulation::Triangle> kept_;
};

// Each stroke makes one cut at its start and two in each of 8 drag steps, 17 in all. With 40
// strokes that is 680 cuts and 320 checks for a scenario.
TEST_P(DigSequence, CutsTriangulateAndFilterExactly) {
    const DigSetup& setup = GetParam();
    std::mt19937 random(setup.seed);
    std::uniform_real_distribution<float> across(0.0f, setup.width);
    std::uniform_real_distribution<float> up(0.0f, setup.height);
    std::uniform_real_distribution<float> move(-setup.maxMove, setup.maxMove);

    // Slab size in grid units: 6 by 8 at a resolution of 1024 gives 6144 by 8192.
    const auto w = static_cast<std::int64_t>(setup.width * static_cast<float>(setup.resolution));
    const auto h = static_cast<std::int64_t>(setup.height * static_cast<float>(setup.resolution));
    // The ground starts as a single ring, the outline of the whole slab.
    RingSet ground{{{0, 0}, {0, h}, {w, h}, {w, 0}}};
    int cuts = 0;
    for (int stroke = 0; stroke < setup.strokes; ++stroke) {
        // In braces x is drawn before y, so the order of the draws, and with it the path for a
        // seed, does not hang on the compiler.
        Float2 point{across(random), up(random)};
        Cut(ground, Circle(point, setup.radius, setup.sides, setup.resolution), w, h);
        ++cuts;
        for (int step = 0; step < 8; ++step) {
            const Float2 next{Reflect(point.x + move(random), setup.width),
                              Reflect(point.y + move(random), setup.height)};
            Cut(ground, Circle(next, setup.radius, setup.sides, setup.resolution), w, h);
            // Digs the stretch between the previous point and the new one, so a drag leaves a
            // continuous trench and not separate discs. It needs the old point, which is replaced
            // just below.
            Cut(ground, Band(next, point, setup.radius, setup.resolution), w, h);
            cuts += 2;
            point = next;
            Check(ground);
            // A failed ASSERT in Cut or Check leaves just that helper, so the loop has to stop
            // itself; the message tells which step to replay.
            if (HasFatalFailure()) {
                FAIL() << "after stroke " << stroke << ", step " << step << ", cut " << cuts;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DigSequence,
                         ::testing::Values(
                             // The game's digging on a small slab.
                             DigSetup{"Game", 6.0f, 8.0f, 1024, 1.0f, 30, 0.6f, 40, 1},
                             // A coarse grid: rounding makes rings touch, share points and cross.
                             DigSetup{"CoarseGrid", 6.0f, 8.0f, 8, 1.0f, 30, 0.6f, 40, 2},
                             DigSetup{"TinyGrid", 5.0f, 5.0f, 3, 0.8f, 9, 0.7f, 40, 3},
                             // Thin triangles as cutters, long moves: slivers everywhere.
                             DigSetup{"Triangles", 6.0f, 6.0f, 1024, 0.4f, 3, 1.5f, 40, 4},
                             // Dug until nothing is left, then digging on nothing.
                             DigSetup{"DugAway", 3.0f, 3.0f, 64, 0.6f, 12, 0.6f, 40, 5}),
                         [](const ::testing::TestParamInfo<DigSetup>& caseInfo) {
                             // Names each case after its scenario. GoogleTest requires these names
                             // to be unique and made of letters, digits and underscores.
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace tf
