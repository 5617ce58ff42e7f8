/*
 * Checks that the 3D walls built from a 2D ground match its rings. MirroredGround puts the ground,
 * a mesh collider and the mirror on one object; the tests then step frames so that the walls are
 * built, and examine them through a falling ball, the triangle normals, the point layout or a ray.
 * Digs go through the 2D ground, and the walls have to follow on a later step.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GroundScene.h"
#include "ground/GroundMirror.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace tf::testing {
namespace {

class GroundMirrorTest : public GroundScene {
protected:
    // The 3D component types must be registered before a level is built from content that names
    // them, such as MeshCollider3D.
    GroundMirrorTest() { RegisterPhysics3DComponents(library.Components()); }

    // A ground with its 3D mirror on the same object.
    PolygonIntersection& MirroredGround(Vec2 size, Vec2 position) {
        PolygonIntersection& ground = MakeGround(size, 1024, position);
        // The batch covers both components added here and ends when the method returns.
        Scene::ConstructionBatch batch(GetScene());
        ground.Object().AddComponent<MeshCollider3D>();
        ground.Object().AddComponent<GroundMirror>();
        return ground;
    }

    SceneObject& Drop(Vec3 at, float radius) {
        SceneObject& ball = Create("Ball");
        ball.GetTransform().SetPosition(at);
        ball.AddComponent<RigidBody3D>();
        ball.AddComponent<SphereCollider3D>().SetRadius(radius);
        return ball;
    }

    // `low` must be the lower left corner and `high` the upper right; the box then runs
    // counter-clockwise. UpdateShape follows at once, so the caller has nothing left to apply.
    static void Dig(PolygonIntersection& ground, Vec2 low, Vec2 high) {
        const std::array<Vec2, 4> box{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
        ground.AddPolygonHole(box);
        ground.UpdateShape();
    }

    static float Y(const SceneObject& object) { return object.GetTransform().Position().y; }
};

TEST_F(GroundMirrorTest, ABallOnTheGroundFallsIntoAFreshDigAndRestsOnItsFloor) {
    PolygonIntersection& ground = MirroredGround(Vec2(10.0f, 6.0f), Vec2(-5.0f, -6.0f));
    SceneObject& ball = Drop(Vec3(0.0f, 2.0f, 0.0f), 0.25f);
    StepSeconds(3.0);
    // The slab's top is at -6 + 6 = 0, so the ball's centre rests one radius above it.
    ASSERT_NEAR(Y(ball), 0.25f, 0.02f);
    // The ball must be asleep here, so that the second half also proves that a dig under a
    // sleeping body wakes it.
    ASSERT_TRUE(ball.FindComponent<RigidBody3D>()->IsSleeping());

    // The box ends at y = 1, above the slab's top at 0, so the pit is open and the ball can drop
    // in. Its floor at -4 leaves the ball's centre at -3.75.
    Dig(ground, Vec2(-1.0f, -4.0f), Vec2(1.0f, 1.0f));
    StepSeconds(3.0);
    EXPECT_NEAR(Y(ball), -4.0f + 0.25f, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 0.05f);
}

// The normal of each wall triangle whose points all lie at height `y`, within x in [x0, x1].
std::vector<Vec3> NormalsAlong(const MeshCollider3D& mesh, float y, float x0, float x1) {
    std::vector<Vec3> normals;
    const auto& p = mesh.Points();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = p[t[i]];
        const Vec3 b = p[t[i + 1]];
        const Vec3 c = p[t[i + 2]];
        // The small tolerance absorbs float rounding. The x range takes in its end points, since a
        // wall's corners lie exactly on them.
        const auto on = [&](const Vec3& v) {
            return std::abs(v.y - y) < 1e-4f && v.x > x0 - 1e-4f && v.x < x1 + 1e-4f;
        };
        if (on(a) && on(b) && on(c)) {
            // The cross product follows the order of the triangle's points, so a wall wound the
            // wrong way yields the opposite normal.
            normals.push_back(glm::normalize(glm::cross(b - a, c - a)));
        }
    }
    return normals;
}

TEST_F(GroundMirrorTest, WallsFaceOutOfTheGroundAroundTheSlabAndAnEnclosedCavity) {
    PolygonIntersection& ground = MirroredGround(Vec2(10.0f, 6.0f), Vec2(0.0f));
    Dig(ground, Vec2(4.0f, 2.0f), Vec2(6.0f, 4.0f));
    StepFrames(1);
    // The box lies wholly inside the slab, so it adds a second ring instead of changing the outer
    // one.
    ASSERT_EQ(ground.Polygons().size(), 2u);
    const MeshCollider3D& mesh = *ground.Object().FindComponent<MeshCollider3D>();
    struct Wall {
        const char* name;
        float y;
        float x0;
        float x1;
        float facing;
    };
    // `facing` is the expected y of the normal: 1 where the empty space is above the wall and -1
    // where it is below. The cavity's floor therefore faces up like the slab's top.
    const Wall walls[] = {
        {"slab top", 6.0f, 0.0f, 10.0f, 1.0f},
        {"slab bottom", 0.0f, 0.0f, 10.0f, -1.0f},
        {"cavity floor", 2.0f, 4.0f, 6.0f, 1.0f},
        {"cavity ceiling", 4.0f, 4.0f, 6.0f, -1.0f},
    };
    for (const Wall& wall : walls) {
        SCOPED_TRACE(wall.name);
        const std::vector<Vec3> normals = NormalsAlong(mesh, wall.y, wall.x0, wall.x1);
        ASSERT_EQ(normals.size(), 2u);
        for (const Vec3& n : normals) {
            EXPECT_NEAR(n.y, wall.facing, 1e-5f);
        }
    }
    // Two points per ring point, two triangles per edge, walls two units deep about z = 0.
    EXPECT_EQ(mesh.Points().size(), 16u);
    // The slab and the cavity have four edges each: 8 edges x 2 triangles x 3 indices = 48.
    EXPECT_EQ(mesh.Triangles().size(), 48u);
    EXPECT_EQ(mesh.Points()[0].z, -1.0f);
    EXPECT_EQ(mesh.Points()[1].z, 1.0f);
}

TEST_F(GroundMirrorTest, ContentPutsTheMirrorOnTheGroundAndABadDepthIsReported) {
    // The depth is pasted in as JSON text, so a case can pass whatever number it needs.
    const auto level = [](const char* depth) {
        return std::string(R"({"name": "Level", "children": [{"name": "Ground", "components": [
            {"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
            {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
             "size": [4, 2]},
            {"type": "MeshCollider3D"}, {"type": "GroundMirror", "depth": )") +
               depth + "}]}]}";
    };
    SceneObject& good = Build(level("4"));
    StepFrames(1);
    const auto& mesh = *good.FindChild("Ground")->FindComponent<MeshCollider3D>();
    // The uncut slab has one ring of four points, doubled to eight. A depth of 4 is split evenly
    // about z = 0, giving -2 and 2.
    ASSERT_EQ(mesh.Points().size(), 8u);
    EXPECT_EQ(mesh.Points()[0].z, -2.0f);
    EXPECT_EQ(mesh.Points()[1].z, 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    SceneObject& bad = Build(level("0"));
    StepFrames(2);
    // Two frames have run by now and the count is still one, so the bad depth is not reported
    // again each frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "depth must be above 0"), 1);
    EXPECT_TRUE(bad.FindChild("Ground")->FindComponent<MeshCollider3D>()->Points().empty());
}

TEST_F(GroundMirrorTest, AGroundMovedAwayFromItsMirrorStillLinesUp) {
    PolygonIntersection& ground = MakeGround(Vec2(4.0f, 2.0f), 1024, Vec2(10.0f, 0.0f));
    SceneObject& holder = Create("Mirror");
    holder.GetTransform().SetPosition(Vec3(3.0f, 1.0f, 0.0f));
    auto& mesh = holder.AddComponent<MeshCollider3D>();
    auto& mirror = holder.AddComponent<GroundMirror>();
    // The ground is on another object here, so both references are set by hand, before the first
    // frame builds the walls.
    mirror.ground = Ref<PolygonIntersection>(&ground);
    mirror.meshCollider = Ref<MeshCollider3D>(&mesh);
    StepFrames(1);
    // The ground covers x from 10 to 14 with its top at y = 2, and the ray comes down at x = 12.
    // Walls placed without allowing for the holder's position of (3, 1) would cover x from 3 to 7
    // plus any shift, and the top would not be met at y = 2.
    std::array<RaycastHit3D, 4> hits;
    const int count = engine.System<PhysicsWorld3D>().RayCast(
        Vec3(12.0f, 5.0f, 0.0f), Vec3(0, -1, 0), 10.0f, ~0u, QueryTriggers3D::UseGlobal, hits);
    ASSERT_GE(count, 1);
    EXPECT_NEAR(hits[0].point.y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace tf::testing
