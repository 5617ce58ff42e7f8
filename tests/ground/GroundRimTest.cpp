/*
 * Checks the mesh that GroundRim builds along a ground's outline by counting the triangles that
 * cover chosen points. The tests dig into, move or destroy the ground, step a frame so the rim
 * catches up, then look at the result. Sub-mesh 0 holds the rim and sub-mesh 1 the grass. Sample
 * points are in the mesh's own frame, which matches the world while the ground stays at the
 * origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ground/GroundRim.h"
#include "ground/PolygonIntersection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

class GroundRimTest : public SceneTest {
protected:
    GroundRimTest() {
        // Set up before they wake, as content does.
        SceneObject& slab = Create("Ground");
        slab.SetActive(false);
        ground = &slab.AddComponent<PolygonIntersection>();
        ground->size = Vec2(4.0f, 2.0f);
        ground->resolution = 100;
        SceneObject& look = Create("Rim");
        look.SetActive(false);
        filter = &look.AddComponent<MeshFilter>();
        rim = &look.AddComponent<GroundRim>();
        rim->meshFilter = filter;
        rim->ground = ground;
        // The ground wakes first, so its slab of 400 x 200 grid units is there before the rim that
        // reads it wakes.
        slab.SetActive(true);
        look.SetActive(true);
    }

    // The triangles of a sub-mesh that cover the point.
    int Covering(std::size_t subMesh, Vec2 p) const {
        // The filter must hold a mesh by now, so step a frame before calling this.
        const Mesh& mesh = *filter->SharedMesh();
        const auto& at = mesh.Positions();
        const auto& indices = mesh.Indices(subMesh);
        int count = 0;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 a(at[indices[i]]), b(at[indices[i + 1]]), c(at[indices[i + 2]]);
            auto side = [&p](Vec2 u, Vec2 v) {
                return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
            };
            const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            // The point is covered when it lies on the same side of all three edges. Accepting
            // either sign makes the winding irrelevant, and accepting zero counts points on an
            // edge.
            if ((s1 <= 0 && s2 <= 0 && s3 <= 0) || (s1 >= 0 && s2 >= 0 && s3 >= 0)) {
                ++count;
            }
        }
        return count;
    }

    PolygonIntersection* ground = nullptr;
    MeshFilter* filter = nullptr;
    GroundRim* rim = nullptr;
};

TEST_F(GroundRimTest, TheRimFollowsTheOutlineInsideTheGroundAfterADig) {
    StepFrames(1);
    ASSERT_TRUE(filter->SharedMesh());
    EXPECT_GT(Covering(0, Vec2(0.05f, 1.0f)), 0) << "the slab's own side has a rim";
    EXPECT_EQ(Covering(0, Vec2(2.0f, 1.0f)), 0) << "the middle of the slab has none";

    // A buried cave and a bite out of the top.
    ground->AddCircleHole(Vec2(1.0f, 0.8f), 0.4f, 48);
    ground->AddCircleHole(Vec2(3.0f, 2.0f), 0.5f, 48);
    ground->UpdateShape();
    StepFrames(1);

    // Twelve directions, 30 degrees apart, around the cave of radius 0.4. The last distance,
    // straight down, gives (1, 0.15), so the rim along the slab's bottom must be thinner than 0.15
    // too.
    for (int step = 0; step < 12; ++step) {
        const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 6.0f;
        const Vec2 out(std::cos(angle), std::sin(angle));
        const Vec2 centre(1.0f, 0.8f);
        EXPECT_GT(Covering(0, centre + out * 0.45f), 0) << "just inside the ground at " << step;
        EXPECT_EQ(Covering(0, centre + out * 0.3f), 0) << "inside the cave at " << step;
        EXPECT_EQ(Covering(0, centre + out * 0.65f), 0) << "deep in the ground at " << step;
    }
}

TEST_F(GroundRimTest, GrassGrowsOnlyOnWhatIsLeftOfTheOriginalTop) {
    ground->AddCircleHole(Vec2(3.0f, 2.0f), 0.5f, 48);
    ground->AddCircleHole(Vec2(1.0f, 0.8f), 0.4f, 48);
    ground->UpdateShape();
    StepFrames(1);

    EXPECT_GT(Covering(1, Vec2(1.0f, 1.95f)), 0) << "grass on the top";

    // The bite has radius 0.5 around the top edge, so it opens the ground from y = 2 down to y =
    // 1.5.
    EXPECT_EQ(Covering(1, Vec2(3.0f, 1.95f)), 0) << "none over the bite";
    EXPECT_EQ(Covering(1, Vec2(3.0f, 1.5f)), 0) << "none down the bite's side";
    // The cave's roof is at 0.8 + 0.4 = 1.2, so this point is 0.02 into the ground above it.
    EXPECT_EQ(Covering(1, Vec2(1.0f, 1.22f)), 0) << "none over the cave's roof";
    EXPECT_EQ(Covering(1, Vec2(0.02f, 1.0f)), 0) << "none down the slab's side";
}

TEST_F(GroundRimTest, TheRimFollowsTheGroundAndIsEmptyWithoutOne) {
    ground->Object().GetTransform().SetPosition(Vec3(-2.0f, -1.0f, 0.0f));
    StepFrames(1);
    EXPECT_FLOAT_EQ(rim->GetTransform().Position().x, -2.0f);
    EXPECT_LT(rim->GetTransform().Position().z, 0.0f) << "in front of the ground";

    // The fixture's ground pointer must not be used after this; only the filter is read.
    GetScene().DestroyImmediate(ground->Object());
    StepFrames(1);
    EXPECT_FALSE(filter->SharedMesh());
}

}  // namespace
}  // namespace tf::testing
