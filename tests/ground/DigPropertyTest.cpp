#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/Triangulator.h"
#include "tests/ground/GroundScene.h"

namespace tf::testing {
namespace {

// Seeded random digging as a finger does it (a press, then drags each cutting a circle and a
// band back to the previous point), now and then a stray triangle, each step rebuilt. After
// every rebuild the mesh and outline must agree with the rings.
class DigPropertyTest : public GroundScene {
protected:
    static constexpr int Resolution = 1024;

    void CheckAgainstRings(const PolygonIntersection& ground, int step) {
        const Mesh& mesh = MeshOf(ground);
        for (const std::uint16_t index : mesh.Indices()) {
            ASSERT_LT(index, mesh.VertexCount()) << "step " << step;
        }
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            ASSERT_LE(TwiceSignedArea(mesh, t), 0.0) << "step " << step << ", triangle " << t;
        }
        const RingSet& rings = ground.Polygons();
        ASSERT_EQ(Outline(ground).PathCount(), static_cast<int>(rings.size())) << "step " << step;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            ASSERT_EQ(Outline(ground).Path(static_cast<int>(i)), ToLocal(rings[i], Resolution))
                << "step " << step << ", ring " << i;
        }
        // A sliver whose truncated centroid leaves it is judged by the point it lands on, so it
        // may be drawn in a hole or left out of the ground; everything else must match.
        const double unit = double{Resolution} * Resolution;
        const double ringArea = EvenOddArea(rings) / unit;
        const double slivers = SliverArea(rings) / unit;
        ASSERT_LT(slivers, 0.01) << "step " << step;
        ASSERT_NEAR(MeshArea(mesh), ringArea, slivers + 1e-6 * ringArea) << "step " << step;
        // The triangulation kept between rebuilds draws what a fresh one would.
        filter_.Filter(rings, triangulation_, fresh_);
        TriangleSet fresh;
        for (const Triangulation::Triangle& t : fresh_) {
            // Through floats, as the mesh holds them: where ring edges cross that rounds.
            const auto corner = [&](std::size_t i) {
                const float inv = 1.0f / static_cast<float>(Resolution);
                const auto& v = triangulation_.vertices[t[i]];
                return GridTriangle::Corner{
                    static_cast<double>(static_cast<float>(v.x) * inv) * Resolution,
                    static_cast<double>(static_cast<float>(v.y) * inv) * Resolution};
            };
            fresh.push_back(MakeGridTriangle(corner(0), corner(1), corner(2)));
        }
        Sort(fresh);
        ASSERT_EQ(DifferenceBeyondTies(MeshTriangles(mesh, Resolution), fresh), "")
            << "step " << step;
        followed_ += ground.LastRebuild() == Triangulator::Rebuild::None ? 1 : 0;
        ++rebuilds_;
    }

    // Area of the slivers of the rings' own triangulation: the mesh may be off by that much.
    double SliverArea(const RingSet& rings) {
        return tf::testing::SliverArea(rings, triangulator_, triangulation_);
    }

    Vec2 Within(std::mt19937& random, Vec2 low, Vec2 high) {
        std::uniform_real_distribution<float> x(low.x, high.x);
        std::uniform_real_distribution<float> y(low.y, high.y);
        return Vec2(x(random), y(random));
    }

    Triangulator triangulator_;
    Triangulation triangulation_;
    EvenOddFilter filter_;
    std::vector<Triangulation::Triangle> fresh_;
    int followed_ = 0;
    int rebuilds_ = 0;
};

TEST_F(DigPropertyTest, RandomDiggingKeepsMeshAndOutlineTrueToTheRings) {
    const Vec2 low(-5.0f, -3.0f);
    const Vec2 high(5.0f, 3.0f);
    int cuts = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        PolygonIntersection& ground = MakeGround(high - low, Resolution, low);
        StepFrames(1);
        std::uniform_real_distribution<float> radius(0.05f, 0.7f);
        std::uniform_int_distribution<int> sides(3, 40);
        std::uniform_real_distribution<float> move(-0.8f, 0.8f);
        for (int stroke = 0; stroke < 12; ++stroke) {
            const float r = radius(random);
            const int n = sides(random);
            // Strokes may start and wander beyond the slab's edges.
            Vec2 at = Within(random, low - 0.5f, high + 0.5f);
            ground.AddCircleHole(at, r, n);
            ground.UpdateShape();
            ++cuts;
            for (int step = 0; step < 20; ++step) {
                const Vec2 next = at + Vec2(move(random), move(random));
                ground.AddCircleHole(next, r, n);
                ground.AddLineHole(next, at, r);
                cuts += 2;
                if (step % 7 == 3) {
                    const Vec2 corner = Within(random, low, high);
                    ground.AddPolygonHole(
                        std::vector<Vec2>{corner, corner + Within(random, Vec2(-0.5f), Vec2(0.5f)),
                                          corner + Within(random, Vec2(-0.5f), Vec2(0.5f))});
                    ++cuts;
                }
                ground.UpdateShape();
                at = next;
                ASSERT_NO_FATAL_FAILURE(CheckAgainstRings(ground, stroke * 100 + step))
                    << "seed " << seed;
            }
        }
        GetScene().DestroyImmediate(ground.Object());
    }
    EXPECT_GE(cuts, 3000);
    EXPECT_GT(followed_, rebuilds_ / 2) << followed_ << " of " << rebuilds_ << " followed the cuts";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
