/*
 * Checks the non-allocating physics queries: which colliders they find, how hits are sorted and
 * walked, and how the shared buffer grows. The fixture starts the engine together with the helper
 * host, and many tests stack boxes above the origin and cast up through them. A query hands back a
 * view into an array that later queries write again, so a test that needs its hits for longer
 * copies them out. Layer masks are a snapshot tied to the host, so the order of matrix changes and
 * first use decides what a test sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/PhysicsUtils.h"
#include "helpers/SingletonHelper.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// Leaves a pattern on the stack below this frame, as the calls before a query in a busy frame
// would: a value the query forgets to set then shows as a wrong result, not as a lucky zero.
[[gnu::noinline]] void SoilTheStack() {
    // The writes must stay although nothing reads the array, hence volatile; a plain array could
    // be dropped along with its loop. Four such bytes read as a float give about 1.5e16, far from
    // any value these tests expect.
    volatile unsigned char junk[16384];
    for (auto& byte : junk) {
        byte = 0x5a;
    }
}

class PhysicsUtilsTest : public SceneTest {
protected:
    void SetUp() override {
        // The hook has to be in place before RunStartup, since the start-up run is what creates
        // the host the helpers rely on.
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
    }

    // A column of `count` small boxes above the origin, one metre apart, on `layer`.
    void Column(int count, int layer = 0, float x = 0.0f) {
        for (int i = 0; i < count; ++i) {
            SceneObject& box = Create("Box");
            box.SetLayer(layer);
            // Box i is centred at y = 1 + i and is 0.5 high, so a ray going up from y = 0 meets it
            // at distance 0.75 + i: 0.75, 1.75, 2.75 and so on.
            box.GetTransform().SetPosition(Vec3(x, 1.0f + static_cast<float>(i), 0.0f));
            box.AddComponent<BoxCollider2D>().SetSize(Vec2(0.5f, 0.5f));
        }
    }

    // Passes neither a length nor a filter, so the defaults of RaycastNonAlloc decide how far the
    // ray goes and which layers and triggers count.
    PhysicsUtils::Hits2D CastUp(float x = 0.0f) {
        return PhysicsUtils::RaycastNonAlloc(engine, Vec2(x, 0.0f), Vec2(0.0f, 1.0f));
    }
};

// Each length is one and a half times the last, rounded to a whole number. The halves are the
// telling steps: 729 gives 1093.5 and becomes 1094, 1641 gives 2461.5 and becomes 2462, where
// cutting off the fraction would give 1093 and 2461.
TEST_F(PhysicsUtilsTest, GrowthRuleRoundsHalvesToEven) {
    int length = PhysicsUtils::buffersInitialSize;
    std::vector<int> lengths{length};
    for (int i = 0; i < 9; ++i) {
        lengths.push_back(length = PhysicsUtils::GrownLength(length));
    }
    EXPECT_EQ(lengths, (std::vector<int>{64, 96, 144, 216, 324, 486, 729, 1094, 1641, 2462}));
}

// Finding nothing is an ordinary result: the count is zero and the walk ends at its first step.
// Only reading an entry by index is an error.
TEST_F(PhysicsUtilsTest, EmptyCastGivesAnEmptyView) {
    const auto hits = CastUp();
    EXPECT_EQ(hits.Count(), 0);
    auto walk = hits.GetEnumerator();
    EXPECT_FALSE(walk.Advance());
    EXPECT_THROW((void)hits[0], std::out_of_range);
}

// A query that fills the array exactly can't be told from one that ran out of room, so a full
// array means grow and ask again. With a start of 64, 63 hits take one run, while 64 hits take a
// second run with 96 entries.
TEST_F(PhysicsUtilsTest, AFullArrayIsGrownAndTheQueryRunAgain) {
    int runs = 0;
    int lastLength = 0;
    auto fill = [&](int wanted) {
        runs = 0;
        return PhysicsUtils::ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> buffer) {
            ++runs;
            lastLength = static_cast<int>(buffer.size());
            // Stands in for a real query, which can report no more hits than the buffer holds.
            return std::min(wanted, lastLength);
        });
    };
    // Earlier tests in this program may have grown the shared array already: start from its size.
    fill(0);
    const int start = lastLength;
    EXPECT_EQ(fill(start - 1).Count(), start - 1);
    EXPECT_EQ(runs, 1);

    const auto grown = fill(start);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lastLength, PhysicsUtils::GrownLength(start));
    EXPECT_EQ(grown.Count(), start);

    // A small query afterwards still gets the long array: growth is kept, so later queries need
    // not repeat it.
    EXPECT_EQ(fill(1).Count(), 1);
    EXPECT_EQ(lastLength, PhysicsUtils::GrownLength(start));
}

// The three objects stand at x = 0, 2 and 4, far enough apart for a cast at one x to meet just one
// of them. The box on layer 2 is there to be found, as the cast with an explicit empty filter
// shows; it's the default filter that leaves it out.
TEST_F(PhysicsUtilsTest, DefaultFilterSkipsLayerTwoAndFollowsTheTriggerSetting) {
    Column(1, 0);
    Column(1, 2, 2.0f);
    SceneObject& trigger = Create("Trigger");
    trigger.GetTransform().SetPosition(Vec3(4.0f, 1.0f, 0.0f));
    trigger.AddComponent<CircleCollider2D>().SetTrigger(true);

    EXPECT_EQ(CastUp(0.0f).Count(), 1);
    EXPECT_EQ(CastUp(2.0f).Count(), 0);
    ContactFilter2D everything;
    EXPECT_EQ(
        PhysicsUtils::RaycastNonAlloc(engine, Vec2(2, 0), Vec2(0, 1), 10.0f, everything).Count(),
        1);

    auto& settings = engine.System<PhysicsWorld2D>().Settings();
    // Switched both ways after earlier casts have run, so a trigger setting read once and
    // remembered would fail one of the two checks.
    settings.queriesHitTriggers = true;
    EXPECT_EQ(CastUp(4.0f).Count(), 1);
    settings.queriesHitTriggers = false;
    EXPECT_EQ(CastUp(4.0f).Count(), 0);
}

TEST_F(PhysicsUtilsTest, SortingByDistancePutsTheNearestFirst) {
    Column(5);
    // The cast stores the nearest first: one sort must keep that order, not turn it round.
    auto hits = CastUp();
    ASSERT_EQ(hits.Count(), 5);
    hits.Sort(&PhysicsUtils::OrderByHitDistance2D);
    for (int i = 1; i < hits.Count(); ++i) {
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    }
    hits.Sort([](const RaycastHit2D& a, const RaycastHit2D& b) {
        return -PhysicsUtils::OrderByHitDistance2D(a, b);
    });
    for (int i = 1; i < hits.Count(); ++i) {
        EXPECT_GT(hits[i - 1].distance, hits[i].distance);
    }

    // NaN sorts before every number and equals itself. A plain "less than" would call it equal to
    // all numbers at once, which is no consistent order for a sort.
    RaycastHit2D nan;
    nan.distance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_LT(PhysicsUtils::OrderByHitDistance2D(nan, hits[0]), 0);
    EXPECT_EQ(PhysicsUtils::OrderByHitDistance2D(nan, nan), 0);
}

// What Sort takes: a three-way comparison (int) or a "less than" (bool), nothing that could
// be mistaken for the other.
template <class F>
concept SortsHitsWith = requires(PhysicsUtils::Hits2D hits, F order) {
    hits.Sort(order);
};
using HitOrder = int (*)(const RaycastHit2D&, const RaycastHit2D&);
static_assert(SortsHitsWith<HitOrder>);
static_assert(SortsHitsWith<bool (*)(const RaycastHit2D&, const RaycastHit2D&)>);
static_assert(ThreeWayComparison<HitOrder, RaycastHit2D>);
// An int converts to bool without complaint, and both -1 and 1 become true, so such a function
// would claim a < b and b < a together.
static_assert(!OrderingObject<HitOrder, RaycastHit2D>, "a three-way result read as a bool");
// Both results would convert to int as well, but at a loss: a difference of 0.5 would turn into 0
// and read as "equal".
static_assert(!SortsHitsWith<float (*)(const RaycastHit2D&, const RaycastHit2D&)>);
static_assert(!SortsHitsWith<long (*)(const RaycastHit2D&, const RaycastHit2D&)>);

// Hits of a real cast, put into the shared array in a given order, then sorted once. Past
// sixteen entries the standard sort trusts its ordering to stop at the first entry, so a
// comparison read as "less than" runs off the array.
TEST_F(PhysicsUtilsTest, OneSortOrdersAnyNumberOfHitsAndLeavesTheRestOfTheArray) {
    // More than sixteen, yet below the 64 entries of buffersInitialSize, so the unchecked copy
    // into the buffer fits and the array isn't filled up.
    constexpr int Most = 24;
    Column(Most);
    const auto up = CastUp();
    // Copied out because each query in the loop below writes over the array that `up` looks at.
    const std::vector<RaycastHit2D> cast(up.begin(), up.end());
    ASSERT_EQ(cast.size(), static_cast<std::size_t>(Most));
    // Cast distances here start at 0.75, so a negative value can't be mistaken for a hit that
    // strayed past the count.
    constexpr float Untouched = -7.0f;
    struct Case {
        const char* name;
        std::function<void(PhysicsUtils::Hits2D&)> sort;
        bool nearestFirst;
    };
    const Case cases[] = {
        {"OrderByHitDistance2D",
         [](PhysicsUtils::Hits2D& hits) { hits.Sort(&PhysicsUtils::OrderByHitDistance2D); }, true},
        {"a reversed three-way comparison",
         [](PhysicsUtils::Hits2D& hits) {
             hits.Sort([](const RaycastHit2D& a, const RaycastHit2D& b) {
                 return PhysicsUtils::OrderByHitDistance2D(b, a);
             });
         },
         false},
        {"a less-than",
         [](PhysicsUtils::Hits2D& hits) {
             hits.Sort([](const RaycastHit2D& a, const RaycastHit2D& b) {
                 return a.distance < b.distance;
             });
         },
         true},
    };
    // The fixed seed gives the same shuffles on each run, so a failing case can be repeated.
    std::mt19937 shuffler(2024);
    for (const Case& c : cases) {
        // Two in the cast's order (nearest first), then more than sixteen shuffled.
        for (const int count : {2, 17, Most}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " hits");
            std::vector<RaycastHit2D> order(cast.begin(), cast.begin() + count);
            // Two entries stay in nearest-first order on purpose: a three-way result of 1 read as
            // "true" would swap them, which the first check would show.
            if (count > 2) {
                std::shuffle(order.begin(), order.end(), shuffler);
            }
            std::span<RaycastHit2D> array;
            auto hits =
                PhysicsUtils::ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> buffer) {
                    // Keeps hold of the whole buffer, since the returned view covers just the
                    // first `count` entries and the check at the end looks beyond them.
                    array = buffer;
                    std::copy(order.begin(), order.end(), buffer.begin());
                    for (std::size_t i = order.size(); i < buffer.size(); ++i) {
                        buffer[i] = RaycastHit2D{};
                        buffer[i].distance = Untouched;
                    }
                    return count;
                });
            c.sort(hits);
            ASSERT_EQ(hits.Count(), count);
            for (int i = 0; i < count; ++i) {
                // `cast` is nearest first, and the case uses its first `count` entries. Furthest
                // first therefore reads it backwards: with 17 hits, entry 0 must be cast[16] and
                // entry 16 must be cast[0].
                const RaycastHit2D& expected =
                    cast[static_cast<std::size_t>(c.nearestFirst ? i : count - 1 - i)];
                EXPECT_EQ(hits[i].distance, expected.distance) << "entry " << i;
                EXPECT_EQ(hits[i].collider, expected.collider) << "entry " << i;
            }
            for (std::size_t i = static_cast<std::size_t>(count); i < array.size(); ++i) {
                EXPECT_EQ(array[i].distance, Untouched) << "entry " << i;
            }
        }
    }
}

TEST_F(PhysicsUtilsTest, ALaterQueryOverwritesTheViewOfAnEarlierOne) {
    Column(3, 0, 0.0f);
    Column(3, 0, 3.0f);
    // A length of 1.2 reaches the box at 0.75 but not the next one at 1.75.
    const auto first = PhysicsUtils::RaycastNonAlloc(engine, Vec2(0, 0), Vec2(0, 1), 1.2f);
    ASSERT_EQ(first.Count(), 1);
    const auto second = PhysicsUtils::RaycastNonAlloc(engine, Vec2(3, 0), Vec2(0, 1));
    ASSERT_EQ(second.Count(), 3);
    // The first view keeps its count of 1 but now shows an entry of the second column, which is
    // why a view must be used up before the next query.
    EXPECT_EQ(first[0].collider, second[0].collider);
}

TEST_F(PhysicsUtilsTest, LayerMasksComeFromTheMatrix) {
    // Changed after start-up but before the first mask is asked for, so the snapshot below
    // includes it.
    engine.System<PhysicsWorld2D>().Layers().SetCollides(3, 7, false);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 3) & (1 << 7), 0);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 7) & (1 << 3), 0);
    // With bit 7 put back all 32 bits are set, so no other layer was lost from the mask.
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 3) | (1 << 7), -1);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 0), -1);
    // Layers run from 0 to 31, one for each bit of the mask; a number outside that range throws
    // instead of shifting out of the int.
    EXPECT_THROW(PhysicsUtils::MaskForLayer2D(engine, 32), std::out_of_range);
    EXPECT_THROW(PhysicsUtils::MaskForLayer2D(engine, -1), std::out_of_range);

    // A snapshot: later changes are not seen.
    engine.System<PhysicsWorld2D>().Layers().SetCollides(0, 1, false);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 0), -1);
}

TEST_F(PhysicsUtilsTest, AnEnumeratorKeepsTheViewItWalks) {
    Column(3);
    // The view returned by the query is a temporary, gone before the walk starts.
    auto walk = CastUp().GetEnumerator();
    EXPECT_THROW((void)walk.Current(), std::out_of_range);
    // Below any distance, so the first hit passes the "further than the last" check too.
    float last = -1.0f;
    int seen = 0;
    while (walk.Advance()) {
        EXPECT_GT(walk.Current().distance, last);
        last = walk.Current().distance;
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    EXPECT_THROW((void)walk.Current(), std::out_of_range);
    // Reset goes back to before the first entry, not onto it, so Advance must be called again
    // before Current can be read.
    walk.Reset();
    EXPECT_THROW((void)walk.Current(), std::out_of_range);
    ASSERT_TRUE(walk.Advance());
    // The lowest box has its centre at y = 1 and a half height of 0.25, which puts its lower edge
    // at 0.75.
    EXPECT_EQ(walk.Current().point, Vec2(0.0f, 0.75f));
}

TEST_F(PhysicsUtilsTest, TheMaskSnapshotIsTakenAtTheFirstUseOfAnyMember) {
    struct Case {
        const char* member;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"RaycastNonAlloc", [this] { CastUp(); }},
        {"OverlapCircleNonAlloc",
         [this] { PhysicsUtils::OverlapCircleNonAlloc(engine, Vec2(0), 1.0f); }},
        {"GetRayIntersectionNonAlloc",
         [this] {
             PhysicsUtils::GetRayIntersectionNonAlloc(engine, Vec3(0, 0, -1), Vec3(0, 0, 1));
         }},
        {"ApplyNonAllocFunction",
         [this] {
             PhysicsUtils::ApplyNonAllocFunction(engine, [](std::span<RaycastHit2D>) { return 0; });
         }},
    };
    // The hit orders name no engine, so they take no snapshot.
    LayerMatrix& layers = engine.System<PhysicsWorld2D>().Layers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // A new host of the helpers, as a new run of the game has.
        GetScene().DestroyImmediate(*SingletonHelper::HostObject(engine));
        SingletonHelper::Initialize(engine);
        // The round before left this pair switched off, so it's switched on again before the
        // member under test takes its snapshot.
        layers.SetCollides(3, 7, true);

        c.use();
        // Comes after the use: if `use` took no snapshot, the mask calls below would take it now
        // and lack bit 7 or bit 3.
        layers.SetCollides(3, 7, false);

        EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 3), -1);
        EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 7), -1);
    }
}

TEST_F(PhysicsUtilsTest, OverlapsUseTheColliderArray) {
    Column(3);
    // The boxes are centred at y = 1, 2 and 3, all inside the area.
    const auto all = PhysicsUtils::OverlapAreaNonAlloc(engine, Vec2(-1, 0), Vec2(1, 10));
    EXPECT_EQ(all.Count(), 3);
    EXPECT_EQ(PhysicsUtils::OverlapPointNonAlloc(engine, Vec2(0, 2)).Count(), 1);
    SoilTheStack();
    // From y = 2.5 the boxes at 2 and 3 are each 0.25 away, within the radius of 0.6; the top of
    // the lowest box is 1.25 away.
    EXPECT_EQ(PhysicsUtils::OverlapCircleNonAlloc(engine, Vec2(0, 2.5f), 0.6f).Count(), 2);
}

TEST_F(PhysicsUtilsTest, CircleQueriesAreCentredWhereTheyAreAsked) {
    Column(1, 0, 0.0f);
    Column(1, 0, 40.0f);
    // Two places are needed: at x = 0 a centre that was left at zero would still find its box, at
    // x = 40 it would not.
    for (float x : {0.0f, 40.0f}) {
        SCOPED_TRACE(x);
        SoilTheStack();
        const auto found = PhysicsUtils::OverlapCircleNonAlloc(engine, Vec2(x, 1.0f), 0.1f);
        ASSERT_EQ(found.Count(), 1);
        EXPECT_EQ(found[0]->GetTransform().Position().x, x);
        SoilTheStack();
        const auto hits =
            PhysicsUtils::CircleCastNonAlloc(engine, Vec2(x, -1.0f), 0.1f, Vec2(0, 1));
        ASSERT_EQ(hits.Count(), 1);
        // The centroid is the circle's centre at contact: the box's lower edge at 0.75 less the
        // radius of 0.1.
        EXPECT_NEAR(hits[0].centroid.y, 0.65f, 1e-3f);
        EXPECT_NEAR(hits[0].centroid.x, x, 1e-5f);
    }
}

}  // namespace
}  // namespace tf::testing
