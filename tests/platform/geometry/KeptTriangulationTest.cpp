// The triangulation kept between rebuilds against a fresh one of the same rings: after seeded
// digs, and on each way the kept one has to be thrown away.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/RingChange.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulator.h"
#include "tests/platform/geometry/RingTestSupport.h"

namespace tf {
namespace {

using Rebuild = Triangulator::Rebuild;
using testing::Area;
using testing::Band;
using testing::Circle;
using testing::DifferenceBeyondTies;
using testing::Float2;
using testing::Rectangle;
using testing::TrianglesOf;

// A kept triangulator and a fresh one side by side.
class KeptAndFresh {
public:
    void Update(const RingSet& rings) { kept_.Update(rings, change, keptResult_); }

    // What the kept result differs in from a fresh triangulation of the rings, beyond cocircular
    // ties, before and after the filter; empty when nothing.
    std::string Compare(const RingSet& rings) {
        fresh_.Triangulate(rings, freshResult_);
        filter_.Filter(rings, keptResult_, keptTriangles_);
        if (kept_.LastRebuild() != Rebuild::None) {
            return SameResult(keptResult_, freshResult_) ? "" : "rebuilt, yet not as a fresh build";
        }
        std::string difference =
            DifferenceBeyondTies(TrianglesOf(keptResult_, keptResult_.triangles),
                                 TrianglesOf(freshResult_, freshResult_.triangles));
        if (!difference.empty()) {
            return "triangulation: " + difference;
        }
        if (keptResult_.vertices.size() != freshResult_.vertices.size()) {
            return "vertex counts " + std::to_string(keptResult_.vertices.size()) + " and " +
                   std::to_string(freshResult_.vertices.size());
        }
        if (keptResult_.oddInside.size() != keptResult_.triangles.size()) {
            return "the kept triangulation does not know which triangles are inside";
        }
        filter_.Filter(rings, freshResult_, freshTriangles_);
        difference = DifferenceBeyondTies(TrianglesOf(keptResult_, keptTriangles_),
                                          TrianglesOf(freshResult_, freshTriangles_));
        return difference.empty() ? difference : "filtered: " + difference;
    }

    // The kept result exactly as a fresh build gives it.
    bool SameAsFresh(const RingSet& rings) {
        fresh_.Triangulate(rings, freshResult_);
        return SameResult(keptResult_, freshResult_);
    }

    static bool SameResult(const Triangulation& a, const Triangulation& b) {
        if (a.vertices.size() != b.vertices.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            if (a.vertices[i].x != b.vertices[i].x || a.vertices[i].y != b.vertices[i].y) {
                return false;
            }
        }
        return a.triangles == b.triangles && a.oddInside == b.oddInside;
    }

    Rebuild Last() const { return kept_.LastRebuild(); }
    const Triangulation& Result() const { return keptResult_; }
    const std::vector<Triangulation::Triangle>& Kept() const { return keptTriangles_; }

    RingChange change;

private:
    Triangulator kept_;
    Triangulator fresh_;
    Triangulation keptResult_;
    Triangulation freshResult_;
    EvenOddFilter filter_;
    std::vector<Triangulation::Triangle> keptTriangles_;
    std::vector<Triangulation::Triangle> freshTriangles_;
};

struct DigSetup {
    std::string name;
    float width;
    float height;
    int resolution;
    float minRadius;
    float maxRadius;
    int sides;
    float maxMove;
    int strokes;
    std::uint32_t seed;

    friend void PrintTo(const DigSetup& setup, std::ostream* out) { *out << setup.name; }
};

class KeptTriangulationDig : public ::testing::TestWithParam<DigSetup> {
protected:
    void Cut(const Ring& hole) {
        const std::size_t before = ground_.size();
        clipper_.Difference(ground_, hole, ground_, &pair_.change);
        ringsSplit_ += ground_.size() > before ? 1 : 0;
        ringsGone_ += ground_.size() < before ? 1 : 0;
    }

    void Check(int step) {
        pair_.Update(ground_);
        ++steps_;
        followed_ += pair_.Last() == Rebuild::None ? 1 : 0;
        ASSERT_EQ(pair_.Compare(ground_), "") << "step " << step;
        const double expected = testing::EvenOddArea(ground_);
        const double drawn = Area(pair_.Result(), pair_.Kept());
        ASSERT_NEAR(drawn, expected, testing::SliverArea(pair_.Result()) + 1e-9 * expected)
            << "step " << step;
    }

    RingSet ground_;
    RingClipper clipper_;
    KeptAndFresh pair_;
    int steps_ = 0;
    int followed_ = 0;
    int ringsSplit_ = 0;
    int ringsGone_ = 0;
};

// Strokes of a press and drags, starting anywhere on and a little beyond the slab, so cuts bite
// its edges; now and then a wide circle that swallows what is left of islands around it.
TEST_P(KeptTriangulationDig, FollowsEveryCutAsAFreshTriangulationWould) {
    const DigSetup& setup = GetParam();
    std::mt19937 random(setup.seed);
    std::uniform_real_distribution<float> across(-0.5f, setup.width + 0.5f);
    std::uniform_real_distribution<float> up(-0.5f, setup.height + 0.5f);
    std::uniform_real_distribution<float> move(-setup.maxMove, setup.maxMove);
    std::uniform_real_distribution<float> radius(setup.minRadius, setup.maxRadius);
    const auto w = static_cast<std::int64_t>(setup.width * static_cast<float>(setup.resolution));
    const auto h = static_cast<std::int64_t>(setup.height * static_cast<float>(setup.resolution));
    ground_ = {{{0, 0}, {0, h}, {w, h}, {w, 0}}};
    pair_.Update(ground_);
    ASSERT_EQ(pair_.Last(), Rebuild::NothingKept);
    int step = 0;
    for (int stroke = 0; stroke < setup.strokes; ++stroke) {
        const float r = radius(random);
        Float2 point{across(random), up(random)};
        Cut(Circle(point, r, setup.sides, setup.resolution));
        ASSERT_NO_FATAL_FAILURE(Check(step++)) << "stroke " << stroke;
        for (int i = 0; i < 8; ++i) {
            const Float2 next{point.x + move(random), point.y + move(random)};
            Cut(Circle(next, r, setup.sides, setup.resolution));
            Cut(Band(next, point, r, setup.resolution));
            if (i == 7 && stroke % 5 == 4) {
                Cut(Circle(next, 3.0f * setup.maxRadius, 24, setup.resolution));
            }
            point = next;
            ASSERT_NO_FATAL_FAILURE(Check(step++)) << "stroke " << stroke << ", drag " << i;
        }
    }
    // The walk must have met what it is meant to meet, and mostly followed the cuts.
    EXPECT_GT(ringsSplit_, 0);
    EXPECT_GT(ringsGone_, 0);
    EXPECT_GT(followed_, steps_ / 2) << followed_ << " of " << steps_ << " steps followed";
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, KeptTriangulationDig,
    ::testing::Values(
        // The game's digging.
        DigSetup{"Game", 8.0f, 10.0f, 1024, 0.8f, 1.0f, 30, 0.6f, 60, 11},
        // A narrow strip: bands across it cut it in two.
        DigSetup{"NarrowStrip", 2.5f, 14.0f, 1024, 0.3f, 0.7f, 16, 1.2f, 60, 12},
        // Small cuts leave islands and thin walls; wide circles then swallow them.
        DigSetup{"Islands", 6.0f, 6.0f, 1024, 0.15f, 0.4f, 12, 0.5f, 70, 13},
        // A coarse grid: rings touch and share points, so the kept triangulation is thrown
        // away often and must come back.
        DigSetup{"CoarseGrid", 6.0f, 8.0f, 16, 0.6f, 1.0f, 30, 0.6f, 50, 14}),
    [](const ::testing::TestParamInfo<DigSetup>& caseInfo) { return caseInfo.param.name; });

// Each way the kept triangulation cannot be trusted: it is rebuilt from the rings, gives what a
// fresh build gives, and is kept again afterwards where the rings allow it.
class KeptTriangulationFallback : public ::testing::Test {
protected:
    void Start(const RingSet& rings) {
        pair_.Update(rings);
        ASSERT_EQ(pair_.Last(), Rebuild::NothingKept);
    }

    void ExpectRebuilt(const RingSet& rings, Rebuild why) {
        pair_.Update(rings);
        EXPECT_EQ(pair_.Last(), why);
        EXPECT_TRUE(pair_.SameAsFresh(rings));
        EXPECT_TRUE(pair_.change.Edges().empty()) << "the change is consumed";
        EXPECT_TRUE(pair_.change.Trusted());
    }

    // Every edge of the ring as the change records it.
    static void Record(RingChange& change, const Ring& ring, bool added) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GridPoint a = ring[i];
            const GridPoint b = ring[(i + 1) % ring.size()];
            added ? change.Added(a, b) : change.Removed(a, b);
        }
    }

    // A later cut is followed again.
    void ExpectFollowedAgain(RingSet rings) {
        clipper_.Difference(rings, Rectangle(10, 10, 30, 30), rings, &pair_.change);
        pair_.Update(rings);
        EXPECT_EQ(pair_.Last(), Rebuild::None);
        EXPECT_EQ(pair_.Compare(rings), "");
    }

    // Listed triangles in the cave dug from (100, 100) to (900, 500).
    int InCave() const {
        const Triangulation& t = pair_.Result();
        int count = 0;
        for (const Triangulation::Triangle& triangle : t.triangles) {
            double x = 0.0;
            double y = 0.0;
            for (const std::uint32_t corner : triangle) {
                x += t.vertices[corner].x / 3.0;
                y += t.vertices[corner].y / 3.0;
            }
            count += x > 100.0 && x < 900.0 && y > 100.0 && y < 500.0 ? 1 : 0;
        }
        return count;
    }

    const Ring slab_ = Rectangle(0, 0, 1000, 1000);
    RingClipper clipper_;
    KeptAndFresh pair_;
};

TEST_F(KeptTriangulationFallback, ACutWithSeveralClipRingsIsNotTrusted) {
    RingSet rings{slab_};
    Start(rings);
    clipper_.Difference(rings,
                        RingSet{Rectangle(100, 100, 200, 200), Rectangle(500, 500, 600, 700)},
                        rings, &pair_.change);
    EXPECT_FALSE(pair_.change.Trusted());
    ExpectRebuilt(rings, Rebuild::UntrustedChange);
    ExpectFollowedAgain(rings);
}

// The clipper drops a point in the middle of a straight edge far from the clip: that edge
// changed away from the clip, where the cut does not look.
TEST_F(KeptTriangulationFallback, ACutThatAlsoChangesEdgesAwayFromTheClipIsNotTrusted) {
    RingSet rings{{{0, 0}, {0, 500}, {0, 1000}, {1000, 1000}, {1000, 0}}};
    Start(rings);
    clipper_.Difference(rings, Rectangle(900, 900, 1100, 1100), rings, &pair_.change);
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(std::count(rings[0].begin(), rings[0].end(), GridPoint{0, 500}), 0);
    EXPECT_FALSE(pair_.change.Trusted());
    ExpectRebuilt(rings, Rebuild::UntrustedChange);
    ExpectFollowedAgain(rings);
}

TEST_F(KeptTriangulationFallback, ARingEdgeCarriedTwiceIsRebuilt) {
    // A second ring sharing the slab's right edge, and the same ring twice.
    const Ring beside = Rectangle(1000, 0, 2000, 1000);
    Start({slab_});
    Record(pair_.change, beside, true);
    ExpectRebuilt({slab_, beside}, Rebuild::EdgeCarriedTwice);

    KeptAndFresh twice;
    twice.Update({slab_});
    const Ring island = Rectangle(100, 100, 200, 200);
    Record(twice.change, island, true);
    Record(twice.change, island, true);
    twice.Update({slab_, island, island});
    EXPECT_EQ(twice.Last(), Rebuild::EdgeCarriedTwice);
    EXPECT_TRUE(twice.SameAsFresh({slab_, island, island}));
}

TEST_F(KeptTriangulationFallback, ARemovedEdgeThatIsNotThereIsRebuilt) {
    const std::vector<std::array<GridPoint, 2>> missing{
        {GridPoint{0, 0}, GridPoint{1000, 1000}},  // both ends there, no ring edge between
        {GridPoint{0, 0}, GridPoint{5, 5}},        // one end not there
    };
    for (const auto& [a, b] : missing) {
        Start({slab_});
        pair_.change.Removed(a, b);
        ExpectRebuilt({slab_}, Rebuild::EdgeNotFound);
        ExpectFollowedAgain({slab_});
        pair_ = KeptAndFresh{};
    }
}

TEST_F(KeptTriangulationFallback, ANewEdgeThatWouldBeSplitIsRebuilt) {
    const std::vector<Ring> awkward{
        Rectangle(500, 300, 1500, 700),          // crosses the slab's right edge
        {{1000, 500}, {1500, 0}, {1500, 900}},   // a corner on the slab's right edge
        {{500, 1000}, {700, 1200}, {300, 1200}}  // a corner on the top edge, the rest outside
    };
    for (const Ring& ring : awkward) {
        Start({slab_});
        Record(pair_.change, ring, true);
        ExpectRebuilt({slab_, ring}, Rebuild::ConstraintSplit);
        // What was built is not kept: its ring edges were split.
        pair_.Update({slab_, ring});
        EXPECT_EQ(pair_.Last(), Rebuild::NothingKept);
        pair_ = KeptAndFresh{};
    }
}

// A new edge running straight through a ring point also splits it.
TEST_F(KeptTriangulationFallback, ANewEdgeThroughARingPointIsRebuilt) {
    const Ring island{{100, 100}, {200, 150}, {300, 100}};
    Start({slab_, island});
    const Ring crossing{{50, 150}, {250, 150}, {150, 400}};
    Record(pair_.change, crossing, true);
    ExpectRebuilt({slab_, island, crossing}, Rebuild::ConstraintSplit);
}

TEST_F(KeptTriangulationFallback, AnErrorOnTheWayRebuildsAndRaisesAsAFreshBuildWould) {
    Start({slab_});
    const Ring wild{{100, 100}, {Triangulator::MaxCoordinate + 1, 100}, {100, 200}};
    Record(pair_.change, wild, true);
    EXPECT_THROW(pair_.Update({slab_, wild}), std::out_of_range);
    EXPECT_EQ(pair_.Last(), Rebuild::Failure);
    EXPECT_TRUE(pair_.change.Edges().empty());
    // Nothing is kept after it; the next build starts afresh and is kept again.
    pair_.Update({slab_});
    EXPECT_EQ(pair_.Last(), Rebuild::NothingKept);
    EXPECT_TRUE(pair_.SameAsFresh({slab_}));
    ExpectFollowedAgain({slab_});
}

// Dug away to fewer than three points, the kept triangulation gives the empty result a fresh
// build gives, and digging on afterwards starts afresh.
TEST_F(KeptTriangulationFallback, GroundDugAwayGivesNothingAndStartsAfresh) {
    RingSet rings{slab_};
    Start(rings);
    clipper_.Difference(rings, Rectangle(-10, -10, 1010, 1010), rings, &pair_.change);
    ASSERT_TRUE(rings.empty());
    pair_.Update(rings);
    EXPECT_EQ(pair_.Last(), Rebuild::NothingKept);
    EXPECT_TRUE(pair_.Result().vertices.empty());
    EXPECT_TRUE(pair_.Result().triangles.empty());
}

// Sides the kept triangulation remembers for faces a cut leaves as they were. A cave enclosed in
// the slab and dug open to afar: its far faces, which the cut does not touch, now lie outside
// every ring and are left out, as a fresh build leaves them out.
TEST_F(KeptTriangulationFallback, ACaveDugOpenLeavesItsFarFacesOut) {
    RingSet rings{slab_};
    Start(rings);
    // A floor that is not straight, so the cut only changes the ring edges near it.
    const Ring cave{{100, 100}, {100, 500}, {900, 500}, {900, 100}, {600, 120}, {400, 120}};
    clipper_.Difference(rings, cave, rings, &pair_.change);
    pair_.Update(rings);
    ASSERT_EQ(pair_.Last(), Rebuild::None);
    ASSERT_GT(InCave(), 0);
    clipper_.Difference(rings, Rectangle(480, -10, 520, 150), rings, &pair_.change);
    pair_.Update(rings);
    EXPECT_EQ(pair_.Last(), Rebuild::None);
    EXPECT_EQ(pair_.Compare(rings), "");
    EXPECT_EQ(InCave(), 0);
}

// A bay open to afar whose mouth new ring edges close: its far faces, remembered as outside,
// lie inside the slab's ring now and must be listed again, as a fresh build lists them.
TEST_F(KeptTriangulationFallback, ABayClosedOffListsItsFarFacesAgain) {
    const Ring bay{{0, 0},     {0, 1000},  {400, 1000}, {400, 800},   {400, 100},
                   {600, 100}, {600, 800}, {600, 1000}, {1000, 1000}, {1000, 0}};
    Start({bay});
    const std::vector<std::array<GridPoint, 2>> removed{
        {GridPoint{0, 1000}, GridPoint{400, 1000}},
        {GridPoint{400, 1000}, GridPoint{400, 800}},
        {GridPoint{600, 800}, GridPoint{600, 1000}},
        {GridPoint{600, 1000}, GridPoint{1000, 1000}}};
    for (const auto& [a, b] : removed) {
        pair_.change.Removed(a, b);
    }
    const Ring hole{{400, 100}, {400, 800}, {400, 900}, {600, 900}, {600, 800}, {600, 100}};
    pair_.change.Added({0, 1000}, {1000, 1000});
    pair_.change.Added({400, 800}, {400, 900});
    pair_.change.Added({400, 900}, {600, 900});
    pair_.change.Added({600, 900}, {600, 800});
    const RingSet closed{slab_, hole};
    pair_.Update(closed);
    EXPECT_EQ(pair_.Last(), Rebuild::None);
    EXPECT_EQ(pair_.Compare(closed), "");
}

// A hole filled back around an island, the hole's ring taken out: the island's faces stay as
// they were, yet lie in one ring fewer, and must be found in the ground no more.
TEST_F(KeptTriangulationFallback, FacesLeftAsTheyWereInsideTheChangeAreSortedAgain) {
    const Ring hole = Rectangle(200, 200, 800, 800);
    const Ring island = Rectangle(400, 400, 600, 600);
    Start({slab_, hole, island});
    Record(pair_.change, hole, false);
    const RingSet filled{slab_, island};
    pair_.Update(filled);
    EXPECT_EQ(pair_.Last(), Rebuild::None);
    EXPECT_EQ(pair_.Compare(filled), "");
}

// A cut the kept triangulation follows: the slab's corner goes, a notch comes, and the result
// holds the new points and not the old corner.
TEST_F(KeptTriangulationFallback, ACutIsFollowedWithoutRebuilding) {
    RingSet rings{slab_};
    Start(rings);
    clipper_.Difference(rings, Rectangle(900, 900, 1100, 1100), rings, &pair_.change);
    EXPECT_TRUE(pair_.change.Trusted());
    pair_.Update(rings);
    EXPECT_EQ(pair_.Last(), Rebuild::None);
    EXPECT_EQ(pair_.Result().vertices.size(), 6u);
    for (const Triangulation::Vertex& v : pair_.Result().vertices) {
        EXPECT_FALSE(v.x == 1000.0 && v.y == 1000.0) << "the dug-away corner is gone";
    }
    EXPECT_EQ(pair_.Compare(rings), "");
    // Nothing cut: the same triangulation again.
    pair_.Update(rings);
    EXPECT_EQ(pair_.Last(), Rebuild::None);
    EXPECT_EQ(pair_.Compare(rings), "");
}

}  // namespace
}  // namespace tf
