/*
 * Checks the 2D world's spatial queries against a fixed row of four boxes laid along the x axis.
 * SetUp builds the row afresh for each test, a test then asks the world for a cast or an overlap,
 * and the answer lands in the fixture's hits or found array with a count as return value. Names
 * turns the first count entries into object names, which the matchers compare. Casts are expected
 * in order of distance, while multi-box overlaps are compared without regard to order. The larger
 * tests run tables of lambdas, so one loop covers many query shapes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace tf::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// Unit boxes along +x, faces towards the origin at x = 2.5, 4.5, 6.5 and 8.5: "Near", a trigger,
// "Hidden" on layer 2 and "Far", which sits on a kinematic body at depth z = 2.
class QueryTest : public PhysicsScene {
protected:
    void SetUp() override {
        Box("Near", Vec2(3.0f, 0.0f), Vec2(1.0f));
        Box("Trigger", Vec2(5.0f, 0.0f), Vec2(1.0f)).SetTrigger(true);
        Box("Hidden", Vec2(7.0f, 0.0f), Vec2(1.0f)).Object().SetLayer(2);
        // The pointer is kept because a test compares the body reported by a hit with the one on
        // this object.
        far = &Box("Far", Vec2(9.0f, 0.0f), Vec2(1.0f), true, BodyType2D::Kinematic);
        // Only the depth changes: x and y repeat the values given to Box. At z = 2 the box still
        // lies on the 2D ray but falls outside a depth filter of -1 to 1.
        far->GetTransform().SetPosition(Vec3(9.0f, 0.0f, 2.0f));
    }

    // Reads only the first count entries, since the slots behind them may still hold results of an
    // earlier query in the same test. The count must not exceed the span's size, and each counted
    // hit must have a live collider.
    static std::vector<std::string> Names(std::span<const RaycastHit2D> hits, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(hits[static_cast<size_t>(i)].collider->Object().Name());
        }
        return names;
    }
    static std::vector<std::string> Names(std::span<const Ref<Collider2D>> found, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(found[static_cast<size_t>(i)]->Object().Name());
        }
        return names;
    }

    // An unlimited cast length. It differs only by case from the member far, which points at the
    // box of that name.
    static constexpr float Far = std::numeric_limits<float>::infinity();
    BoxCollider2D* far = nullptr;
    // Eight slots for a row of four boxes, so the array never cuts a result short unless a test
    // passes a shorter span on purpose.
    std::array<RaycastHit2D, 8> hits;
    std::array<Ref<Collider2D>, 8> found;
};

TEST_F(QueryTest, RayCastHitsNearestFirstWithPointNormalDistanceAndBody) {
    // The direction has length 2, yet the distances below are 2.5 and 8.5: they are world units
    // along the ray, not multiples of the vector passed in.
    const int count = World().RayCast(Vec2(0.0f), Vec2(2.0f, 0.0f), Far, hits);
    ASSERT_THAT(Names(hits, count), ElementsAre("Near", "Trigger", "Hidden", "Far"));
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    // Near was made without a body, so the hit's body reference stays empty. Far has one, and its
    // hit must name it.
    EXPECT_FALSE(hits[0].rigidBody.Present());
    EXPECT_NEAR(hits[3].distance, 8.5f, 1e-3f);
    EXPECT_EQ(hits[3].rigidBody.Get(), far->Object().FindComponent<RigidBody2D>());

    // A length of 4 passes Near's face at 2.5 but ends before Trigger's at 4.5.
    EXPECT_EQ(World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), 4.0f, hits), 1);
    // Holds the number of hits, not a fraction. With length 5 the ray reaches both 2.5 and 4.5,
    // and the first hit's fraction is 2.5 / 5 = 0.5.
    const int fraction = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), 5.0f, hits);
    ASSERT_EQ(fraction, 2);
    EXPECT_NEAR(hits[0].fraction, 0.5f, 1e-5f);
}

TEST_F(QueryTest, FiltersMaskLayersTriggersDepthAndNormals) {
    ContactFilter2D noLayer2;
    // All bits set except bit 2, the layer Hidden was put on.
    noLayer2.SetLayerMask(~(1u << 2));
    int count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, noLayer2);
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Trigger", "Far"));

    // noLayer2 says nothing about triggers, so it follows this world-wide setting and now loses
    // Trigger as well as Hidden.
    World().Settings().queriesHitTriggers = false;
    count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, noLayer2);
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Far"));
    ContactFilter2D triggers;
    // An explicit Hit in the filter beats the world setting, which is still false here. This
    // filter has no layer mask, so Hidden is back too.
    triggers.useTriggers = QueryTriggers2D::Hit;
    count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, triggers);
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Trigger", "Hidden", "Far"));
    World().Settings().queriesHitTriggers = true;
    // The opposite override: the world setting allows triggers again, but the filter leaves them
    // out.
    triggers.useTriggers = QueryTriggers2D::Ignore;
    count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, triggers);
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Hidden", "Far"));

    ContactFilter2D shallow;
    // The range holds the three boxes at z = 0 and excludes Far at z = 2.
    shallow.SetDepth(-1.0f, 1.0f);
    count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, shallow);
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Trigger", "Hidden"));
    // Inverts the same range, so the one box outside -1 to 1 is now the only one accepted.
    shallow.useOutsideDepth = true;
    count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, shallow);
    EXPECT_THAT(Names(hits, count), ElementsAre("Far"));

    ContactFilter2D facingUp;
    // Angles are in degrees. The ray along +x meets faces whose normal (-1, 0) points at 180
    // degrees, outside 45 to 135. The ray dropped from above Near meets its top, whose normal (0,
    // 1) is at 90 degrees.
    facingUp.SetNormalAngle(45.0f, 135.0f);
    EXPECT_EQ(World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits, facingUp), 0);
    EXPECT_EQ(World().RayCast(Vec2(3.0f, 2.0f), Vec2(0.0f, -1.0f), Far, hits, facingUp), 1);
}

TEST_F(QueryTest, ResultsStopAtTheCallersArrayKeepingTheNearest) {
    // The world sees a span of two slots, so it must keep the two nearest hits and write nothing
    // beyond. Checking hits[2] works because the fixture, and with it the array, is new for each
    // test and no earlier query has run.
    const int count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, std::span(hits).first(2));
    EXPECT_THAT(Names(hits, count), ElementsAre("Near", "Trigger"));
    EXPECT_FALSE(hits[2].collider.Present());
    // The area covers all four boxes but offers three slots. The returned count is what was
    // written, not what was there, and which box is dropped is left open.
    EXPECT_EQ(World().OverlapArea(Vec2(0.0f, -1.0f), Vec2(10.0f, 1.0f), std::span(found).first(3)),
              3);
    EXPECT_FALSE(found[3].Present());
}

// Separates two outcomes: a query with no extent returns 0, while a negative radius or length
// throws std::invalid_argument.
TEST_F(QueryTest, DegenerateQueriesFindNothingAndBadOnesAreRefused) {
    EXPECT_EQ(World().RayCast(Vec2(0.0f), Vec2(0.0f), Far, hits), 0);
    EXPECT_EQ(World().LineCast(Vec2(3.0f, 5.0f), Vec2(3.0f, 5.0f), hits), 0);
    // Near x = 1e6 neighbouring floats lie 0.0625 apart, so adding 1e-9 leaves the end equal to
    // the start and the ray collapses to a point although its length is positive.
    EXPECT_EQ(World().RayCast(Vec2(1e6f, 0.0f), Vec2(1.0f, 0.0f), 1e-9f, hits), 0);
    EXPECT_EQ(World().CircleCast(Vec2(0.0f), 0.5f, Vec2(0.0f), 10.0f, hits), 0);
    EXPECT_THROW(World().CircleCast(Vec2(0.0f), -1.0f, Vec2(1.0f, 0.0f), 10.0f, hits),
                 std::invalid_argument);
    EXPECT_THROW(World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), -1.0f, hits), std::invalid_argument);
}

// One row of the cast table. firstDistance is how far the shape travels before first contact, so
// it is measured from the shape's centre and is smaller than the distance to the face by the
// shape's reach.
struct CastCase {
    const char* name;
    std::function<int(PhysicsWorld2D&, std::span<RaycastHit2D>)> cast;
    std::vector<std::string> expected;
    float firstDistance;
};

TEST_F(QueryTest, EveryCastKindSweepsItsShapeNearestFirst) {
    // Wider than the 1e-4 used for plain rays, to leave room for a small margin in the contact
    // distance of swept shapes.
    const float slop = 0.02f;
    const std::vector<CastCase> cases{
        {"line",
         [](PhysicsWorld2D& w, auto out) { return w.LineCast(Vec2(0.0f), Vec2(6.0f, 0.0f), out); },
         {"Near", "Trigger"},
         2.5f},
        {"circle grazing the top corners",
         [](PhysicsWorld2D& w, auto out) {
             // The centre passes 0.4 above the corner at (2.5, 0.5). Contact comes when the
             // horizontal gap is sqrt(0.5² - 0.4²) = 0.3, so at 2.5 - 0.3 = 2.2.
             return w.CircleCast(Vec2(0.0f, 0.9f), 0.5f, Vec2(1.0f, 0.0f), Far, out);
         },
         {"Near", "Trigger", "Hidden", "Far"},
         2.2f},
        {"box",
         [](PhysicsWorld2D& w, auto out) {
             // The size is the full width, so the front edge leads by 0.5. Near is met at 2.0 and
             // Trigger at 4.0, while Hidden would need 6.0 and the sweep ends at 5.
             return w.BoxCast(Vec2(0.0f), Vec2(1.0f), 0.0f, Vec2(1.0f, 0.0f), 5.0f, out);
         },
         {"Near", "Trigger"},
         2.0f},
        {"turned box",
         [](PhysicsWorld2D& w, auto out) {
             // Turned by 45 degrees the box leads with a corner, half a diagonal or 0.7071 ahead
             // of its centre. Hidden would need about 5.79 and stays out of reach.
             return w.BoxCast(Vec2(0.0f), Vec2(1.0f), 45.0f, Vec2(1.0f, 0.0f), 5.0f, out);
         },
         {"Near", "Trigger"},
         2.5f - 0.7071f},
        {"vertical capsule",
         [](PhysicsWorld2D& w, auto out) {
             // Size is full width and full height including the round ends, so the straight side
             // leads by half the width, 0.5.
             return w.CapsuleCast(Vec2(0.0f), Vec2(1.0f, 3.0f), CapsuleDirection2D::Vertical, 0.0f,
                                  Vec2(1.0f, 0.0f), Far, out);
         },
         {"Near", "Trigger", "Hidden", "Far"},
         2.0f},
        {"horizontal capsule turned upright",
         [](PhysicsWorld2D& w, auto out) {
             // The height of 1.4 makes the turn matter. Upright, the capsule spans y from -0.1 to
             // 2.9 and its straight side, which starts at 0.4, meets the faces below their top at
             // 0.5. Left lying, it would span 0.9 to 1.9 and pass over the whole row.
             return w.CapsuleCast(Vec2(0.0f, 1.4f), Vec2(3.0f, 1.0f),
                                  CapsuleDirection2D::Horizontal, 90.0f, Vec2(1.0f, 0.0f), Far,
                                  out);
         },
         {"Near", "Trigger", "Hidden", "Far"},
         2.0f},
        {"starting inside",
         [](PhysicsWorld2D& w, auto out) {
             // The circle begins within Near, which counts as a hit at distance 0 instead of being
             // skipped.
             return w.CircleCast(Vec2(3.0f, 0.0f), 0.1f, Vec2(0.0f, 1.0f), 5.0f, out);
         },
         {"Near"},
         0.0f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = c.cast(World(), hits);
        // Stops the test on a mismatch, so the read of hits[0] below is reached only with at least
        // one hit: no row expects an empty list.
        ASSERT_THAT(Names(hits, count), ElementsAreArray(c.expected));
        EXPECT_NEAR(hits[0].distance, c.firstDistance, slop);
        for (int i = 1; i < count; ++i) {
            EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        }
    }
}

// One row of the overlap table. There is no distance to compare, and the names are matched in any
// order.
struct OverlapCase {
    const char* name;
    std::function<int(PhysicsWorld2D&, std::span<Ref<Collider2D>>)> overlap;
    std::vector<std::string> expected;
};

TEST_F(QueryTest, EveryOverlapKindFindsWhatItCovers) {
    // The masked area case captures this filter by reference, which holds because the table is run
    // before the function returns.
    ContactFilter2D noLayer2;
    noLayer2.SetLayerMask(~(1u << 2));
    const std::vector<OverlapCase> cases{
        {"point inside",
         [](PhysicsWorld2D& w, auto out) { return w.OverlapPoint(Vec2(3.2f, 0.4f), out); },
         {"Near"}},
        {"point between",
         [](PhysicsWorld2D& w, auto out) { return w.OverlapPoint(Vec2(4.0f, 0.0f), out); },
         {}},
        {"circle",
         [](PhysicsWorld2D& w, auto out) { return w.OverlapCircle(Vec2(4.0f, 0.0f), 0.6f, out); },
         {"Near", "Trigger"}},
        {"circle short of both",
         [](PhysicsWorld2D& w, auto out) { return w.OverlapCircle(Vec2(4.0f, 0.0f), 0.4f, out); },
         {}},
        {"area",
         [](PhysicsWorld2D& w, auto out) {
             // The corners are given as upper right and lower left, so the call must sort them
             // itself. The area runs from x = 2.8 to 7.2, into Hidden at 6.5 but short of Far at
             // 8.5.
             return w.OverlapArea(Vec2(7.2f, 1.0f), Vec2(2.8f, -1.0f), out);
         },
         {"Near", "Trigger", "Hidden"}},
        {"area without layer 2",
         [&](PhysicsWorld2D& w, auto out) {
             return w.OverlapArea(Vec2(7.2f, 1.0f), Vec2(2.8f, -1.0f), out, noLayer2);
         },
         {"Near", "Trigger"}},
        {"small turned box",
         [](PhysicsWorld2D& w, auto out) {
             // The turned box reaches half its diagonal, 0.141, and so gets to 4.541, past
             // Trigger's face at 4.5. Unturned it would end right at that face.
             return w.OverlapBox(Vec2(4.4f, 0.0f), Vec2(0.2f), 45.0f, out);
         },
         {"Trigger"}},
        {"box",
         [](PhysicsWorld2D& w, auto out) {
             // Half of 1.2 on each side of x = 4 gives 3.4 to 4.6, which enters both neighbours by
             // 0.1.
             return w.OverlapBox(Vec2(4.0f, 0.0f), Vec2(1.2f, 0.2f), 0.0f, out);
         },
         {"Near", "Trigger"}},
        {"capsule",
         [](PhysicsWorld2D& w, auto out) {
             // Spans x from 4.1 to 7.9: clear of Near, which ends at 3.5, and of Far, which begins
             // at 8.5.
             return w.OverlapCapsule(Vec2(6.0f, 0.0f), Vec2(3.8f, 0.8f),
                                     CapsuleDirection2D::Horizontal, 0.0f, out);
         },
         {"Trigger", "Hidden"}},
        {"capsule turned upright",
         [](PhysicsWorld2D& w, auto out) {
             // Turned by 90 degrees it is only 0.8 wide, from 5.6 to 6.4, and fits in the gap
             // between Trigger's end at 5.5 and Hidden's start at 6.5.
             return w.OverlapCapsule(Vec2(6.0f, 0.0f), Vec2(3.8f, 0.8f),
                                     CapsuleDirection2D::Horizontal, 90.0f, out);
         },
         {}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = c.overlap(World(), found);
        EXPECT_THAT(Names(found, count), UnorderedElementsAreArray(c.expected));
    }
}

TEST_F(QueryTest, ARayFromTheCameraPiercesCollidersAtTheirOwnDepth) {
    // Starts at z = -10 and meets Far in its own plane at z = 2, hence the distance of 12. The
    // other boxes do not cover x = 9.
    const int count =
        World().RayIntersection(Vec3(9.0f, 0.0f, -10.0f), Vec3(0.0f, 0.0f, 1.0f), Far, ~0u, hits);
    ASSERT_THAT(Names(hits, count), ElementsAre("Far"));
    EXPECT_NEAR(hits[0].distance, 12.0f, 1e-4f);
    EXPECT_EQ(hits[0].point, Vec2(9.0f, 0.0f));

    // A slanted ray reaches Hidden's plane (z = 0) at x = 7, unless layer 2 is masked out.
    const Vec3 slant(1.0f, 0.0f, 5.0f);
    EXPECT_EQ(World().RayIntersection(Vec3(5.0f, 0.0f, -10.0f), slant, Far, ~0u, hits), 1);
    EXPECT_EQ(hits[0].collider->Object().Name(), "Hidden");
    EXPECT_EQ(World().RayIntersection(Vec3(5.0f, 0.0f, -10.0f), slant, Far, ~(1u << 2), hits), 0);
    // A length of 11 ends at z = 1, one short of Far's plane.
    EXPECT_EQ(World().RayIntersection(Vec3(9.0f, 0.0f, -10.0f), Vec3(0, 0, 1), 11.0f, ~0u, hits),
              0);
}

TEST_F(QueryTest, GroundOutlinesAreSolidInsideForPointsAndShapes) {
    // The outline spans y from -25 to -15. Its centre is 5 away from the nearest edge, so a test
    // against the edges alone would find nothing there.
    SceneObject& ground = Place("Ground", Vec2(0.0f, -20.0f));
    ground.AddComponent<PolygonCollider2D>().SetPoints(
        std::vector<Vec2>{{-10, -5}, {10, -5}, {10, 5}, {-10, 5}});
    // The query is an argument next to the array it fills. That works in either order of
    // evaluation, because Names takes a view of the array and reads it only after both arguments
    // are ready.
    EXPECT_THAT(Names(found, World().OverlapPoint(Vec2(0.0f, -20.0f), found)),
                ElementsAre("Ground"));
    EXPECT_THAT(Names(found, World().OverlapCircle(Vec2(0.0f, -20.0f), 1.0f, found)),
                ElementsAre("Ground"));
    EXPECT_EQ(World().OverlapPoint(Vec2(0.0f, -14.0f), found), 0);
    // From y = -10 down to the top edge at -15 is 5. The ray also leaves through the bottom, but
    // the collider is reported once.
    const int count = World().RayCast(Vec2(0.0f, -10.0f), Vec2(0.0f, -1.0f), Far, hits);
    ASSERT_THAT(Names(hits, count), ElementsAre("Ground"));
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-5f);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreNotFound) {
    // One box loses only its collider, the other its whole object. No step runs before the query,
    // so the query itself must already reflect both changes.
    GetScene().FindObject("Near")->FindComponent<BoxCollider2D>()->SetEnabled(false);
    GetScene().Destroy(*GetScene().FindObject("Trigger"));
    const int count = World().RayCast(Vec2(0.0f), Vec2(1.0f, 0.0f), Far, hits);
    EXPECT_THAT(Names(hits, count), ElementsAre("Hidden", "Far"));
}

}  // namespace
}  // namespace tf::testing
