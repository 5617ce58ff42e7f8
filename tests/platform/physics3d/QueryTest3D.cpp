/*
 * Checks rays, sweeps and overlaps in the 3D world, on boxes, bodies and triangle meshes. Each
 * test places its colliders and queries at once, without stepping the simulation, so new or moved
 * colliders must already be visible to the query. Results go into the fixture's hits or found
 * array, and the returned count says how many entries are valid. Cast hits come nearest first.
 * Layer mask and trigger mode are passed with each call, and the trigger mode may defer to the
 * world's settings.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

// Used as a length for casts that should not end.
constexpr float Far = std::numeric_limits<float>::infinity();
// A layer mask with all 32 bits set, so no layer is left out.
constexpr std::uint32_t All = ~std::uint32_t{0};

class Query3DTest : public Physics3DScene {
protected:
    // A unit box on the x axis at `x`, standing on its own.
    BoxCollider3D& Post(const char* name, float x) {
        // The size is the full width, so the faces lie at x - 0.5 and x + 0.5.
        return Box3D(name, Vec3(x, 0.0f, 0.0f), Vec3(1.0f));
    }

    std::array<RaycastHit3D, 8> hits;
    std::array<Ref<Collider3D>, 8> found;
};

TEST_F(Query3DTest, ARayReportsEveryColliderItCrossesNearestFirst) {
    // Created before the nearer box on purpose: results in order of creation would fail the checks
    // below.
    auto& far = Post("Far", 10.0f);
    auto& near = Post("Near", 5.0f);
    // Made at the origin and then moved up by 5. A query using the old place would start inside
    // this box and report a third hit.
    Post("Aside", 0.0f).GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    // The direction has length 2, but the distances are still in world units: 5 - 0.5 = 4.5 and 10
    // - 0.5 = 9.5.
    const int count = World3D().RayCast(Vec3(0.0f), Vec3(2.0f, 0.0f, 0.0f), Far, All,
                                        QueryTriggers3D::UseGlobal, hits);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hits[0].collider.Get(), &near);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hits[1].collider.Get(), &far);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_FALSE(hits[0].rigidBody.Present());

    EXPECT_EQ(
        World3D().RayCast(Vec3(0.0f), Vec3(1, 0, 0), 7.0f, All, QueryTriggers3D::UseGlobal, hits),
        1);
    // With room for one hit, the nearer box has to win although it was created second.
    EXPECT_EQ(World3D().RayCast(Vec3(0.0f), Vec3(1, 0, 0), Far, All, QueryTriggers3D::UseGlobal,
                                std::span(hits).first(1)),
              1);
    EXPECT_EQ(hits[0].collider.Get(), &near);
}

TEST_F(Query3DTest, ATriangleMeshIsOneHitAndBodiesNameTheirBody) {
    // A slab of two faces, front and back, both crossed by the ray.
    SceneObject& wall = Place3D("Wall", Vec3(3.0f, 0.0f, 0.0f));
    auto& mesh = wall.AddComponent<MeshCollider3D>();
    const std::vector<Vec3> points{{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1},
                                   {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}};
    // The ray along y = z = 0 runs through the diagonal shared by the two triangles of each face,
    // and it crosses the faces at x = 3 and x = 4. All that must still shrink to one hit, at the
    // nearer distance.
    const std::vector<std::int32_t> triangles{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    mesh.SetMesh(points, triangles);
    auto& ball = Ball("Ball", Vec3(8.0f, 0.0f, 0.0f));
    ball.Object().FindComponent<RigidBody3D>()->SetUseGravity(false);

    const int count =
        World3D().RayCast(Vec3(0.0f), Vec3(1, 0, 0), Far, All, QueryTriggers3D::UseGlobal, hits);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hits[0].collider.Get(), &mesh);
    EXPECT_NEAR(hits[0].distance, 3.0f, 1e-3f);
    EXPECT_EQ(hits[1].collider.Get(), &ball);
    // A hit on an object with a body also names that body. The surface is at 8 - 0.5 = 7.5.
    EXPECT_EQ(hits[1].rigidBody.Get(), ball.Object().FindComponent<RigidBody3D>());
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
}

TEST_F(Query3DTest, SweepsHitAtTheirDistanceAndThoseStartingInsideAtZero) {
    auto& inside = Post("Inside", 0.0f);
    auto& ahead = Post("Ahead", 6.0f);
    // One row of the sweep table. expected is the distance to the second box, whose face is at
    // 5.5, less the reach of the shape; the first box surrounds the start and is always hit at 0.
    struct Cast {
        const char* name;
        std::function<int(PhysicsWorld3D&, std::span<RaycastHit3D>)> run;
        float expected;
    };
    const Cast casts[] = {
        {"sphere",
         [](PhysicsWorld3D& w, std::span<RaycastHit3D> out) {
             // 5.5 less the radius of 0.5 gives 5.0.
             return w.SphereCast(Vec3(0.0f), 0.5f, Vec3(1, 0, 0), Far, All,
                                 QueryTriggers3D::UseGlobal, out);
         },
         5.0f},
        {"box",
         [](PhysicsWorld3D& w, std::span<RaycastHit3D> out) {
             // The box is given by half extents, so 0.25 is its reach and contact comes at 5.25.
             // The quaternion lists w first and means no rotation.
             return w.BoxCast(Vec3(0.0f), Vec3(0.25f), Vec3(1, 0, 0), Quat(1, 0, 0, 0), Far, All,
                              QueryTriggers3D::UseGlobal, out);
         },
         5.25f},
        {"capsule",
         [](PhysicsWorld3D& w, std::span<RaycastHit3D> out) {
             // The capsule is given by the two centres of its round ends and a radius. It stands
             // upright, so only the radius counts along x.
             return w.CapsuleCast(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.25f, Vec3(1, 0, 0), Far, All,
                                  QueryTriggers3D::UseGlobal, out);
         },
         5.25f},
    };
    for (const Cast& cast : casts) {
        SCOPED_TRACE(cast.name);
        ASSERT_EQ(cast.run(World3D(), hits), 2);
        EXPECT_EQ(hits[0].collider.Get(), &inside);
        // Exact, unlike the second distance: a shape that starts in contact has not travelled at
        // all.
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[1].collider.Get(), &ahead);
        EXPECT_NEAR(hits[1].distance, cast.expected, 0.02f);
        EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-2f);
    }
}

TEST_F(Query3DTest, OverlapsFindTheShapesTheyTouch) {
    auto& a = Post("A", 0.0f);
    auto& b = Post("B", 1.5f);
    Post("C", 5.0f);
    // Reaches from 0.25 to 1.25, into A, which ends at 0.5, and into B, which begins at 1.0.
    EXPECT_EQ(
        World3D().OverlapSphere(Vec3(0.75f, 0, 0), 0.5f, All, QueryTriggers3D::UseGlobal, found),
        2);
    // The half extent of 0.6 reaches x = -0.4, just past A's face at -0.5. Only the count and the
    // first slot matter, as later slots may be left from the query before.
    EXPECT_EQ(World3D().OverlapBox(Vec3(-1.0f, 0, 0), Vec3(0.6f), Quat(1, 0, 0, 0), All,
                                   QueryTriggers3D::UseGlobal, found),
              1);
    EXPECT_EQ(found[0].Get(), &a);
    // Turned a quarter about z, the long box reaches from y = -3 to 3 only.
    const Quat turned = glm::angleAxis(Pi * 0.5f, Vec3(0, 0, 1));
    // Unturned, the box would run from x = -1.5 to 4.5 and take in A as well. Turned, it covers
    // only 1.4 to 1.6 and leaves B.
    EXPECT_EQ(World3D().OverlapBox(Vec3(1.5f, 0, 0), Vec3(3.0f, 0.1f, 0.1f), turned, All,
                                   QueryTriggers3D::UseGlobal, found),
              1);
    EXPECT_EQ(found[0].Get(), &b);
    EXPECT_EQ(World3D().OverlapCapsule(Vec3(0, 0, 0), Vec3(5, 0, 0), 0.1f, All,
                                       QueryTriggers3D::UseGlobal, found),
              3);
    // The sphere's lowest point is at y = 2.5, far above the tops of the posts at 0.5.
    EXPECT_EQ(World3D().OverlapSphere(Vec3(0, 3, 0), 0.5f, All, QueryTriggers3D::UseGlobal, found),
              0);
}

TEST_F(Query3DTest, AMeshOverlapsWhereATriangleIsTouched) {
    SceneObject& ground = Place3D("Ground", Vec3(0.0f));
    // A flat sheet at y = 0 with no thickness. A sphere of radius 0.5 touches it from a height of
    // 0.4 but not from 0.6.
    const std::vector<Vec3> points{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    ground.AddComponent<MeshCollider3D>().SetMesh(points,
                                                  std::vector<std::int32_t>{0, 2, 1, 0, 3, 2});
    EXPECT_EQ(
        World3D().OverlapSphere(Vec3(1, 0.4f, 1), 0.5f, All, QueryTriggers3D::UseGlobal, found), 1);
    EXPECT_EQ(
        World3D().OverlapSphere(Vec3(1, 0.6f, 1), 0.5f, All, QueryTriggers3D::UseGlobal, found), 0);
}

TEST_F(Query3DTest, AMeshGivenAgainShowsItsNewShapeInEveryTileAndNoneOfTheOld) {
    SceneObject& ground = Place3D("Ground", Vec3(0.0f));
    auto& mesh = ground.AddComponent<MeshCollider3D>();
    // Two flat squares far apart, in tiles of their own.
    std::vector<Vec3> points{{-1, 0, -1}, {1, 0, -1},  {1, 0, 1},  {-1, 0, 1},
                             {19, 0, -1}, {21, 0, -1}, {21, 0, 1}, {19, 0, 1}};
    // The first six indices form the near square and the last six the far one. The later step that
    // keeps only the near square relies on this order.
    std::vector<std::int32_t> triangles{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    // Drops a ray from y = 10 and returns the height of the surface, or -100 unless there is
    // exactly one hit. The offset z = 0.2 keeps the ray off each square's diagonal, so it meets
    // the inside of a triangle.
    const auto heightAt = [&](float x) {
        const int count = World3D().RayCast(Vec3(x, 10.0f, 0.2f), Vec3(0, -1, 0), Far, All,
                                            QueryTriggers3D::UseGlobal, hits);
        return count == 1 ? hits[0].point.y : -100.0f;
    };
    mesh.SetMesh(points, triangles);
    EXPECT_NEAR(heightAt(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(heightAt(20.0f), 0.0f, 1e-4f);

    // The same triangles listed the other way round, then the far square raised.
    std::vector<std::int32_t> reversed(triangles.rbegin(), triangles.rend());
    // Reversing the flat list also reverses the corners within each triangle, so 0, 2, 1 becomes
    // 1, 2, 0 and faces the other way. The ray from above must hit it all the same.
    mesh.SetMesh(points, reversed);
    EXPECT_NEAR(heightAt(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(heightAt(20.0f), 0.0f, 1e-4f);
    for (int i = 4; i < 8; ++i) {
        points[static_cast<std::size_t>(i)].y = 2.0f;
    }
    // The index list is the same as before and only four heights differ, so the update has to
    // notice changed points as well as changed triangles. The near square must stay at 0.
    mesh.SetMesh(points, reversed);
    EXPECT_NEAR(heightAt(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(heightAt(20.0f), 2.0f, 1e-4f);

    // Only the near square left.
    mesh.SetMesh(points, std::vector<std::int32_t>(triangles.begin(), triangles.begin() + 6));
    EXPECT_NEAR(heightAt(0.0f), 0.0f, 1e-4f);
    EXPECT_EQ(heightAt(20.0f), -100.0f);
    // An empty list is accepted and removes the last of the surface.
    mesh.SetMesh(points, std::vector<std::int32_t>{});
    EXPECT_EQ(heightAt(0.0f), -100.0f);
}

TEST_F(Query3DTest, TriggersAndLayersAsAsked) {
    auto& solid = Post("Solid", 2.0f);
    auto& trigger = Post("Trigger", 4.0f);
    trigger.SetTrigger(true);
    auto& hidden = Post("Hidden", 6.0f);
    hidden.Object().SetLayer(2);
    // Both arguments vary from check to check while the ray stays the same, crossing all three
    // boxes. The hits go to the shared array, so hits[0] belongs to the latest call.
    const auto count = [&](QueryTriggers3D triggers, std::uint32_t mask) {
        return World3D().RayCast(Vec3(0.0f), Vec3(1, 0, 0), Far, mask, triggers, hits);
    };
    // 4 is the bit of layer 2, so this mask drops only Hidden.
    const std::uint32_t noLayer2 = ~std::uint32_t{4};
    EXPECT_EQ(count(QueryTriggers3D::UseGlobal, All), 3);
    EXPECT_EQ(count(QueryTriggers3D::UseGlobal, noLayer2), 2);
    // The mode drops Trigger and the mask drops Hidden, which leaves Solid alone.
    EXPECT_EQ(count(QueryTriggers3D::Ignore, noLayer2), 1);
    EXPECT_EQ(hits[0].collider.Get(), &solid);
    // From here UseGlobal means no triggers, leaving Solid and Hidden, while an explicit Hit still
    // finds all three.
    World3D().Settings().queriesHitTriggers = false;
    EXPECT_EQ(count(QueryTriggers3D::UseGlobal, All), 2);
    EXPECT_EQ(count(QueryTriggers3D::Hit, All), 3);
}

TEST_F(Query3DTest, BrokenQueriesFindNothing) {
    // Stands where a well-formed ray along +x would hit it, so a count of 0 comes from the bad
    // input and not from an empty world.
    Post("Post", 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto& w = World3D();
    EXPECT_EQ(w.RayCast(Vec3(nan), Vec3(1, 0, 0), Far, All, QueryTriggers3D::UseGlobal, hits), 0);
    EXPECT_EQ(w.RayCast(Vec3(0.0f), Vec3(0.0f), Far, All, QueryTriggers3D::UseGlobal, hits), 0);
    // A negative radius gives an empty result here, whereas the 2D world throws for it.
    EXPECT_EQ(
        w.SphereCast(Vec3(0.0f), -1.0f, Vec3(1, 0, 0), Far, All, QueryTriggers3D::UseGlobal, hits),
        0);
    EXPECT_EQ(w.OverlapSphere(Vec3(nan), 1.0f, All, QueryTriggers3D::UseGlobal, found), 0);
}

}  // namespace
}  // namespace tf::testing
