/*
 * Checks which outline each kind of hole cuts: circles, lines, and box, capsule, circle and
 * polygon colliders. Simple shapes are compared with corners worked out by hand. The others are
 * mostly compared with a second ground, cut with simpler calls that should give the same result.
 * Cuts show in the ground's rings at once, so the tests read them without rebuilding the outline
 * or mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "tests/ground/GroundScene.h"

namespace tf::testing {
namespace {

// Grounds centred on the world origin, so shapes cut around (0, 0) sit inside them.
class HoleShapeTest : public GroundScene {
protected:
    // An 8 x 8 slab from (-4, -4) to (4, 4), which is 8192 grid units a side. Two of them may
    // overlap in one test, since a cut changes only the ground it is called on.
    PolygonIntersection& Centred(const char* name = "Ground") {
        return MakeGround(Vec2(8.0f), 1024, Vec2(-4.0f), name);
    }
    // World (x, y) on the centred ground's grid.
    static GridPoint Grid(float x, float y) {
        // Adding 4 moves the slab's corner to the grid's origin, so (0, -0.5) becomes (4096,
        // 3584). The cast truncates, as the ground's own conversion does.
        return GridPoint{static_cast<std::int64_t>((x + 4.0f) * 1024.0f),
                         static_cast<std::int64_t>((y + 4.0f) * 1024.0f)};
    }
    // Gives the ring of a single hole that lies wholly inside the slab: the slab's ring comes
    // first and the hole's last. Any other number of rings fails the test, because the last one
    // need not be the hole then.
    static const Ring& Cut(const PolygonIntersection& ground) {
        EXPECT_EQ(ground.Polygons().size(), 2u);
        return ground.Polygons().back();
    }
};

TEST_F(HoleShapeTest, AFourSidedCircleCutsADiamondStartingToTheRight) {
    PolygonIntersection& ground = Centred();

    ground.AddCircleHole(Vec2(0.0f), 1.0f, 4);

    // The corners come from sines and cosines, whose rounding can push a truncated coordinate over
    // by one grid unit.
    EXPECT_TRUE(SameLoop(Cut(ground), {Grid(1, 0), Grid(0, 1), Grid(-1, 0), Grid(0, -1)}, 1));
    // The diamond's diagonals are both 2, so its area is 2. One grid unit of error at a corner
    // changes the area by about half a diagonal, 1024 square units, and there are four corners.
    EXPECT_NEAR(EvenOddArea(ground.Polygons()), (64.0 - 2.0) * 1024.0 * 1024.0, 4.0 * 1024.0);
}

TEST_F(HoleShapeTest, ALineCutsARectangleOfTwiceItsThicknessWithSquareEnds) {
    PolygonIntersection& ground = Centred();

    // The thickness counts to each side of the line, so 0.5 gives a band 1 tall. The ends stop at
    // x = 0 and x = 2, without caps.
    ground.AddLineHole(Vec2(0.0f), Vec2(2.0f, 0.0f), 0.5f);

    EXPECT_TRUE(
        SameLoop(Cut(ground), {Grid(0, -0.5f), Grid(2, -0.5f), Grid(2, 0.5f), Grid(0, 0.5f)}));
}

TEST_F(HoleShapeTest, ShapesWithoutAreaCutNothing) {
    PolygonIntersection& ground = Centred();
    // A copy, so that the rings can be compared point for point after the cuts.
    const RingSet before = ground.Polygons();
    SceneObject& flat = Create("Flat");
    flat.AddComponent<BoxCollider2D>().SetSize(Vec2(0.0f, 2.0f));

    ground.AddCircleHole(Vec2(0.0f), 1.0f, 2);
    ground.AddCircleHole(Vec2(0.0f), 1.0f, 0);
    ground.AddCircleHole(Vec2(0.0f), 1.0f, -3);
    // Start and end are the same point, so the line has no direction and no length.
    ground.AddLineHole(Vec2(1.0f), Vec2(1.0f), 0.5f);
    ground.AddColliderHole(*flat.FindComponent<BoxCollider2D>());

    EXPECT_EQ(ground.Polygons(), before);
}

TEST_F(HoleShapeTest, ABoxCutsItsCornersThroughTheFullTransform) {
    PolygonIntersection& ground = Centred();
    PolygonIntersection& expected = Centred("Expected");
    SceneObject& object = Create("Box");
    object.GetTransform().SetPosition(Vec3(1.0f, 0.5f, 0.0f));
    object.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    // Unequal scales reveal the order of the steps: turning before scaling would give a 1 x 1
    // square instead of 0.5 x 2.
    object.GetTransform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(Vec2(1.0f, 0.5f));
    box.SetOffset(Vec2(0.25f, 0.0f));

    ground.AddColliderHole(box);
    // Offset and size scale to (0.5, 0) and 2 x 0.5, then turn a quarter: the box stands
    // 0.5 wide and 2 tall around (1, 1).
    expected.AddPolygonHole(
        std::vector<Vec2>{{0.75f, 0.0f}, {0.75f, 2.0f}, {1.25f, 2.0f}, {1.25f, 0.0f}});

    EXPECT_TRUE(SameLoop(Cut(ground), Cut(expected), 1));
}

// Each capsule is compared with the circles and band it should cut, cut by hand.
TEST_F(HoleShapeTest, CapsulesCutTwoCirclesAndABandOrOneCircle) {
    // Hides the fixture's Cut() inside this test.
    struct Cut {
        Vec2 centre;
        float radius;
    };
    struct Case {
        const char* name;
        CapsuleDirection2D direction;
        Vec2 size;
        Vec2 offset;
        std::vector<Cut> circles;  // two circles also mean the band between them
    };
    // The end circles have half the size across the capsule's direction as radius, and their
    // centres lie half the difference of the two sizes from the middle: 4 x 2 gives radius 1 and
    // centres at -1 and 1. When the length does not exceed the width, the centres meet and one
    // circle is left, so a vertical 4 x 2 has radius 2.
    const Case cases[] = {
        {"horizontal 4 x 2",
         CapsuleDirection2D::Horizontal,
         {4, 2},
         {0, 0},
         {{{-1, 0}, 1}, {{1, 0}, 1}}},
        {"vertical 2 x 4, offset",
         CapsuleDirection2D::Vertical,
         {2, 4},
         {0.5f, 0},
         {{{0.5f, -1}, 1}, {{0.5f, 1}, 1}}},
        {"vertical, wider than tall", CapsuleDirection2D::Vertical, {4, 2}, {0, 0}, {{{0, 0}, 2}}},
        {"horizontal, as long as wide",
         CapsuleDirection2D::Horizontal,
         {2, 2},
         {0, 0},
         {{{0, 0}, 1}}},
    };
    for (const Case& c : cases) {
        SceneObject& object = Create(c.name);
        auto& capsule = object.AddComponent<CapsuleCollider2D>();
        capsule.SetDirection(c.direction);
        capsule.SetSize(c.size);
        capsule.SetOffset(c.offset);
        PolygonIntersection& ground = Centred(c.name);
        PolygonIntersection& expected = Centred("Expected");

        // Both grounds must use the same number of sides, or the rings could not be equal.
        ground.AddColliderHole(capsule, 24);
        for (const auto& circle : c.circles) {
            expected.AddCircleHole(circle.centre, circle.radius, 24);
        }
        if (c.circles.size() == 2) {
            // AddLineHole takes half the band's width, which is the circles' radius.
            expected.AddLineHole(c.circles[0].centre, c.circles[1].centre, c.circles[0].radius);
        }

        EXPECT_EQ(ground.Polygons(), expected.Polygons()) << c.name;
    }
}

TEST_F(HoleShapeTest, ACircleColliderCutsTheHalfWidthOfItsWorldBounds) {
    SceneObject& object = Create("Circle");
    object.GetTransform().SetPosition(Vec3(0.5f, -0.5f, 0.0f));
    object.GetTransform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    PolygonIntersection& ground = Centred();
    PolygonIntersection& expected = Centred("Expected");
    StepFrames(1);

    ground.AddColliderHole(circle, 20);
    // The larger scale, 2, stretches the radius of 0.5 to 1.
    expected.AddCircleHole(Vec2(0.5f, -0.5f), 1.0f, 20);

    EXPECT_EQ(ground.Polygons(), expected.Polygons());
}

TEST_F(HoleShapeTest, APolygonColliderCutsAllItsPathsAtOnceLeavingTheirOverlap) {
    SceneObject& object = Create("Polygon");
    object.GetTransform().SetPosition(Vec3(-1.0f, -1.0f, 0.0f));
    auto& polygon = object.AddComponent<PolygonCollider2D>();
    polygon.SetOffset(Vec2(-0.5f, 0.0f));
    // In the world the squares run from (-1.5, -1) to (0.5, 1) and from (-0.5, 0) to (1.5, 2).
    // They share the unit square around (0, 0.5).
    polygon.SetPaths({{{0, 0}, {0, 2}, {2, 2}, {2, 0}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
    PolygonIntersection& ground = Centred();

    ground.AddColliderHole(polygon);

    const double unit = 1024.0 * 1024.0;
    // Each square covers 4 and the shared 1 is left out of both, so 4 + 4 - 2 = 6 is cut.
    EXPECT_NEAR(EvenOddArea(ground.Polygons()) / unit, 64.0 - 6.0, 1e-9);
    RingClipper clipper;
    int holding = 0;
    // A point is ground when an odd number of rings hold it. Counting them keeps the test
    // independent of how the clipper divides the outline into rings.
    for (const Ring& ring : ground.Polygons()) {
        holding += clipper.Side(Grid(0.0f, 0.5f), ring) == RingSide::Inside ? 1 : 0;
    }
    EXPECT_EQ(holding % 2, 1) << "the overlap around (0, 0.5) is still ground";
}

}  // namespace
}  // namespace tf::testing
