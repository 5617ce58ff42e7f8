#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ground/GroundScene.h"

namespace tf::testing {
namespace {

using GroundShapeTest = GroundScene;

TEST_F(GroundShapeTest, FreshGroundIsOneSlabWithAFourVertexMesh) {
    PolygonIntersection& ground = MakeGround();

    ASSERT_EQ(ground.Polygons().size(), 1u);
    EXPECT_EQ(ground.Polygons()[0], (Ring{{0, 0}, {0, 1024}, {1024, 1024}, {1024, 0}}));
    EXPECT_EQ(MeshOf(ground).VertexCount(), 0u) << "the mesh waits for the first frame";

    StepFrames(1);

    ASSERT_EQ(Outline(ground).PathCount(), 1);
    EXPECT_EQ(Outline(ground).Path(0),
              (std::vector<Vec2>{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}));
    const Mesh& mesh = MeshOf(ground);
    EXPECT_EQ(ground.meshFilter->SharedMesh().get(), &mesh);
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_EQ(mesh.UVs(), mesh.Positions());
    for (const Vec3& normal : mesh.Normals()) {
        EXPECT_EQ(normal, Vec3(0.0f, 0.0f, -1.0f));
    }
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        EXPECT_LT(TwiceSignedArea(mesh, t), 0.0) << "clockwise with y up faces the camera";
    }
    EXPECT_DOUBLE_EQ(MeshArea(mesh), 1.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GroundShapeTest, SlabSizeIsTruncatedToTheGrid) {
    struct Case {
        Vec2 size;
        int resolution;
        Ring slab;
    };
    const Case cases[] = {
        {{2.5f, 1.0f}, 1024, {{0, 0}, {0, 1024}, {2560, 1024}, {2560, 0}}},
        {{0.3f, 0.7f}, 10, {{0, 0}, {0, 7}, {3, 7}, {3, 0}}},  // 2.9999998 and 7.0000005
        {{-1.99f, 1.0f}, 1, {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        PolygonIntersection& ground = MakeGround(c.size, c.resolution);
        ASSERT_EQ(ground.Polygons().size(), 1u);
        EXPECT_EQ(ground.Polygons()[0], c.slab) << c.size.x << " x " << c.size.y;
    }
}

// A wedge whose tip is the converted point and whose far corners lie 0.1 to its right, beyond
// the slab's top and bottom: the tip shows up as a ring point exactly where the conversion puts
// it. Rounding, or flooring -0.512 grid units, would put it elsewhere.
TEST_F(GroundShapeTest, WorldPointsAreTruncatedTowardZeroOntoTheGrid) {
    struct Case {
        float offset;
        std::int64_t x;
    };
    const Case cases[] = {{-0.0005f, 0}, {0.0005f, 0}, {1.9999f, 2047}};
    for (const Case& c : cases) {
        const Vec2 origin(10.0f, 20.0f);
        PolygonIntersection& ground = MakeGround(Vec2(4.0f, 1.0f), 1024, origin);
        const std::vector<Vec2> wedge{origin + Vec2(c.offset, 0.5f),
                                      origin + Vec2(c.offset + 0.1f, -1.0f),
                                      origin + Vec2(c.offset + 0.1f, 2.0f)};
        ground.AddPolygonHole(wedge);
        EXPECT_TRUE(HasPoint(ground.Polygons(), GridPoint{c.x, 512})) << c.offset;
    }
}

TEST_F(GroundShapeTest, UnreasonableSettingsAreRefusedWithTheirNameAndLeaveNoGround) {
    struct Case {
        Vec2 size;
        int resolution;
        const char* expected;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, 0, "resolution must be at least 1"},
        {{1.0e30f, 1.0f}, 1024, "outside the grid"},
    };
    for (const Case& c : cases) {
        log.Clear();
        PolygonIntersection& ground = MakeGround(c.size, c.resolution, Vec2(0.0f), "Bad");
        StepFrames(1);
        EXPECT_EQ(log.Count(LogLevel::Error, "PolygonIntersection.Awake on \"Bad\""), 1);
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected;
        EXPECT_TRUE(ground.Polygons().empty());
        EXPECT_EQ(Outline(ground).PathCount(), 0);
        EXPECT_EQ(MeshOf(ground).VertexCount(), 0u);
    }
}

TEST_F(GroundShapeTest, AGroundWithoutItsPartsWarnsAndStillDigs) {
    SceneObject& object = Create("Bare");
    auto& ground = object.AddComponent<PolygonIntersection>();
    StepFrames(1);

    EXPECT_TRUE(log.Contains("PolygonIntersection on \"Bare\" has no meshFilter"));
    EXPECT_TRUE(log.Contains("PolygonIntersection on \"Bare\" has no polygonCollider"));
    ground.AddCircleHole(Vec2(0.5f), 0.25f, 8);
    ground.UpdateShape();
    EXPECT_EQ(ground.Polygons().size(), 2u);
    EXPECT_GT(ground.GetMesh()->TriangleCount(), 2u);
}

TEST_F(GroundShapeTest, GroundDugAwayHasNoOutlineAndAnEmptyMesh) {
    PolygonIntersection& ground = MakeGround(Vec2(2.0f, 1.0f));
    StepFrames(1);

    ground.AddCircleHole(Vec2(1.0f, 0.5f), 3.0f, 12);
    ASSERT_TRUE(ground.Polygons().empty());
    EXPECT_NO_THROW(ground.UpdateShape());

    EXPECT_EQ(Outline(ground).PathCount(), 0);
    EXPECT_TRUE(Outline(ground).Enabled());
    EXPECT_EQ(MeshOf(ground).VertexCount(), 0u);
    EXPECT_EQ(MeshOf(ground).TriangleCount(), 0u);
    ground.AddCircleHole(Vec2(1.0f, 0.5f), 1.0f, 12);
    EXPECT_NO_THROW(ground.UpdateShape());
    StepFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Slab, a square hole and a square island in it, cut as one two-path outline: the island lies
// in three rings and is drawn, the hole around it lies in two and is not.
TEST_F(GroundShapeTest, AnIslandInAHoleIsDrawnAndTheHoleAroundItIsNot) {
    SceneObject& cutter = Create("Cutter");
    auto& annulus = cutter.AddComponent<PolygonCollider2D>();
    annulus.SetPaths({{{2, 2}, {2, 8}, {8, 8}, {8, 2}}, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}});
    PolygonIntersection& ground = MakeGround(Vec2(10.0f), 64);

    ground.AddColliderHole(annulus);
    ground.UpdateShape();

    ASSERT_EQ(ground.Polygons().size(), 3u);
    const Mesh& mesh = MeshOf(ground);
    EXPECT_NEAR(MeshArea(mesh), 100.0 - 36.0 + 4.0, 1e-9);
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        Vec3 centre(0.0f);
        for (int k = 0; k < 3; ++k) {
            centre += mesh.Positions()[mesh.Indices()[3 * t + static_cast<std::size_t>(k)]] / 3.0f;
        }
        const bool inHole = centre.x > 2 && centre.x < 8 && centre.y > 2 && centre.y < 8 &&
                            !(centre.x > 4 && centre.x < 6 && centre.y > 4 && centre.y < 6);
        EXPECT_FALSE(inHole) << centre.x << ", " << centre.y;
    }
}

// On a grid of one unit per world unit the cut leaves one triangle of ground. Its centroid,
// truncated toward zero, lands on the bottom edge for the flat triangle (so it counts as
// outside and is not drawn) and strictly inside for the other.
TEST_F(GroundShapeTest, ATriangleWhoseTruncatedCentroidFallsOnAnEdgeIsNotDrawn) {
    struct Case {
        float height;
        std::size_t triangles;
    };
    const Case cases[] = {{1.0f, 0}, {3.0f, 1}};
    for (const Case& c : cases) {
        PolygonIntersection& ground = MakeGround(Vec2(3.0f, c.height), 1);
        const std::vector<Vec2> above{
            {0.0f, c.height}, {3.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 9.0f}, {0.0f, 9.0f}};
        ground.AddPolygonHole(above);
        ground.UpdateShape();

        ASSERT_EQ(ground.Polygons().size(), 1u);
        EXPECT_EQ(ground.Polygons()[0].size(), 3u);
        EXPECT_EQ(MeshOf(ground).VertexCount(), 3u);
        EXPECT_EQ(MeshOf(ground).TriangleCount(), c.triangles) << c.height;
    }
}

TEST_F(GroundShapeTest, TwoCutsThenOneRebuildEqualEachCutWithItsOwnRebuild) {
    PolygonIntersection& once = MakeGround(Vec2(4.0f, 2.0f), 1024, Vec2(0.0f), "Once");
    PolygonIntersection& each = MakeGround(Vec2(4.0f, 2.0f), 1024, Vec2(0.0f), "Each");
    StepFrames(1);

    once.AddCircleHole(Vec2(1.0f, 1.0f), 0.6f, 30);
    once.AddLineHole(Vec2(1.0f, 1.0f), Vec2(3.0f, 1.5f), 0.4f);
    once.UpdateShape();
    each.AddCircleHole(Vec2(1.0f, 1.0f), 0.6f, 30);
    each.UpdateShape();
    each.AddLineHole(Vec2(1.0f, 1.0f), Vec2(3.0f, 1.5f), 0.4f);
    each.UpdateShape();

    EXPECT_EQ(once.Polygons(), each.Polygons());
    EXPECT_EQ(Outline(once).Paths(), Outline(each).Paths());
    // The triangulation kept between rebuilds may number its vertices in another order.
    std::vector<Vec3> oncePositions = MeshOf(once).Positions();
    std::vector<Vec3> eachPositions = MeshOf(each).Positions();
    const auto less = [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(oncePositions.begin(), oncePositions.end(), less);
    std::sort(eachPositions.begin(), eachPositions.end(), less);
    EXPECT_EQ(oncePositions, eachPositions);
    EXPECT_EQ(
        DifferenceBeyondTies(MeshTriangles(MeshOf(once), 1024), MeshTriangles(MeshOf(each), 1024)),
        "");
}

TEST_F(GroundShapeTest, MovingTheGroundMovesItsShapeAndLaterHolesFollowIt) {
    PolygonIntersection& moved = MakeGround(Vec2(2.0f, 1.0f), 1024, Vec2(0.0f), "Moved");
    PolygonIntersection& still = MakeGround(Vec2(2.0f, 1.0f), 1024, Vec2(0.0f), "Still");
    StepFrames(1);

    moved.GetTransform().SetPosition(Vec3(5.0f, -3.0f, 0.0f));
    moved.AddCircleHole(Vec2(5.5f, -2.5f), 0.25f, 16);
    moved.UpdateShape();
    still.AddCircleHole(Vec2(0.5f, 0.5f), 0.25f, 16);
    still.UpdateShape();

    EXPECT_EQ(moved.Polygons(), still.Polygons());
    EXPECT_EQ(Outline(moved).Paths(), Outline(still).Paths()) << "the outline is local";
    EXPECT_EQ(MeshOf(moved).Positions(), MeshOf(still).Positions());
}

// A comb of teeth one grid unit apart, cut as one polygon: its points become ring points as
// they are, so the triangulation holds the slab's 4 and the comb's. The teeth run up the slab,
// which the clipper sweeps through quickly.
std::vector<Vec2> Comb(int points) {
    std::vector<Vec2> comb;
    const int teeth = points - 2;
    for (int i = 0; i < teeth; ++i) {
        comb.emplace_back(i % 2 == 0 ? 10.0f : 20.0f, static_cast<float>(1 + i));
    }
    comb.emplace_back(5.0f, static_cast<float>(teeth));
    comb.emplace_back(5.0f, 1.0f);
    return comb;
}

TEST_F(GroundShapeTest, AMeshOf65535VerticesBuildsAndOneMoreFailsLeavingTheOldMesh) {
    PolygonIntersection& ground = MakeGround(Vec2(100.0f, 70000.0f), 1);
    StepFrames(1);
    ground.AddPolygonHole(Comb(65531));
    ASSERT_EQ(ground.Polygons().size(), 2u);

    ground.UpdateShape();
    EXPECT_EQ(MeshOf(ground).VertexCount(), 65535u);
    const std::vector<std::uint16_t> built = MeshOf(ground).Indices();

    // Clipping the slab's top right corner trades its one point for two.
    ground.AddPolygonHole(std::vector<Vec2>{{95, 70001}, {101, 69995}, {101, 70001}});
    ASSERT_EQ(ground.Polygons().size(), 2u);
    try {
        ground.UpdateShape();
        ADD_FAILURE() << "65536 vertices built";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "The result has more vertices (65536) than the maximum allowed (65535)");
    }
    EXPECT_EQ(Outline(ground).Paths()[0], ToLocal(ground.Polygons()[0], 1))
        << "the outline takes the new rings";
    EXPECT_TRUE(Outline(ground).Enabled());
    EXPECT_EQ(MeshOf(ground).VertexCount(), 65535u);
    EXPECT_EQ(MeshOf(ground).Indices(), built);
}

}  // namespace
}  // namespace tf::testing
