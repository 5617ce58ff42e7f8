/*
 * Proves that the physics queries of both worlds stop allocating memory once they have run. The
 * fixture builds a level with 2D and 3D colliders and steps it, and RunEveryQuery then goes
 * through the query helpers one after another. The main test warms up with a few rounds and
 * compares the allocation total before and after many more. A second test makes sure that the
 * counter notices allocations at all.
 */
#include <gtest/gtest.h>

#include "helpers/PhysicsUtils.h"
#include "helpers/SingletonHelper.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

// A level with something of every kind in both worlds: the queries below all find things.
class QueryAllocationTest : public Physics3DScene {
protected:
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
        // Five sets stand at x = 2, 4, 6, 8 and 10, with boxes at y = 0 and balls at y = 3, so a
        // query along either row meets several colliders.
        for (int i = 0; i < 5; ++i) {
            const float x = 2.0f * static_cast<float>(i + 1);
            SceneObject& box = Create("Box2D");
            box.GetTransform().SetPosition(Vec3(x, 0.0f, 0.0f));
            box.AddComponent<BoxCollider2D>().SetSize(Vec2(1.0f));
            SceneObject& ball = Create("Ball2D");
            ball.GetTransform().SetPosition(Vec3(x, 3.0f, 0.0f));
            // Without gravity the ball stays at y = 3 while the frames are stepped, where the
            // queries expect it. The 3D balls and the pill have theirs switched off for the same
            // reason.
            ball.AddComponent<RigidBody2D>().SetGravityScale(0.0f);
            ball.AddComponent<CircleCollider2D>();
            Box3D("Box3D", Vec3(x, 0.0f, 0.0f), Vec3(1.0f));
            Ball("Ball3D", Vec3(x, 3.0f, 0.0f))
                .Object()
                .FindComponent<RigidBody3D>()
                ->SetUseGravity(false);
        }
        SceneObject& pill = Place3D("Pill", Vec3(0.0f, 3.0f, 0.0f));
        pill.AddComponent<RigidBody3D>().SetUseGravity(false);
        pill.AddComponent<CapsuleCollider3D>();
        // A second collider on the same body, moved up by one, so that queries also meet a body
        // made of more than one shape.
        pill.AddComponent<BoxCollider3D>().SetOffset(Vec3(0.0f, 1.0f, 0.0f));
        // Four corners of a flat floor at y = -1. The index list makes two triangles, 0-2-1 and
        // 0-3-2, which share the diagonal from corner 0 to corner 2 and wind the same way round.
        const std::vector<Vec3> points{{-20, -1, -2}, {20, -1, -2}, {20, -1, 2}, {-20, -1, 2}};
        Place3D("Floor", Vec3(0.0f))
            .AddComponent<MeshCollider3D>()
            .SetMesh(points, std::vector<std::int32_t>{0, 2, 1, 0, 3, 2});
        Box3D("Gate", Vec3(0.0f, 1.5f, 0.0f), Vec3(30.0f, 0.2f, 1.0f)).SetTrigger(true);
        StepFrames(2);
    }

    // One of every query in both worlds, with the game's own foot-placement pattern.
    void RunEveryQuery() {
        const Quat none(1.0f, 0.0f, 0.0f, 0.0f);
        const Vec3 right(1.0f, 0.0f, 0.0f);
        ContactFilter2D filter;
        // The mask comes as a signed int and the filter takes an unsigned one. The cast keeps the
        // bits: -1, all layers, becomes 0xFFFFFFFF.
        filter.SetLayerMask(static_cast<std::uint32_t>(PhysicsUtils::MaskForLayer2D(engine, 0)));
        // Starts above the ball at y = 3 and reaches past the box at y = 0, so the sort has two
        // hits to put in order. It must be sorted before the next cast, which may reuse the array.
        auto down = PhysicsUtils::RaycastNonAlloc(engine, Vec2(2.0f, 5.0f), Vec2(0.0f, -1.0f),
                                                  10.0f, filter);
        down.Sort(&PhysicsUtils::OrderByHitDistance2D);
        // The calls whose results are dropped matter just for the allocations they might make.
        PhysicsUtils::LinecastNonAlloc(engine, Vec2(0.0f), Vec2(12.0f, 0.0f));
        PhysicsUtils::CircleCastNonAlloc(engine, Vec2(0.0f), 0.3f, Vec2(1.0f, 0.0f));
        PhysicsUtils::BoxCastNonAlloc(engine, Vec2(0.0f), Vec2(0.5f), 10.0f, Vec2(1.0f, 0.0f));
        PhysicsUtils::CapsuleCastNonAlloc(engine, Vec2(0.0f), Vec2(0.5f, 1.0f),
                                          CapsuleDirection2D::Vertical, 0.0f, Vec2(1.0f, 0.0f));
        PhysicsUtils::GetRayIntersectionNonAlloc(engine,
                                                 Ray{Vec3(2.0f, 0.0f, -5.0f), Vec3(0, 0, 1)});
        PhysicsUtils::OverlapPointNonAlloc(engine, Vec2(2.0f, 0.0f));
        PhysicsUtils::OverlapCircleNonAlloc(engine, Vec2(2.0f, 0.0f), 1.0f);
        PhysicsUtils::OverlapAreaNonAlloc(engine, Vec2(0.0f), Vec2(12.0f, 4.0f));
        PhysicsUtils::OverlapBoxNonAlloc(engine, Vec2(2.0f, 0.0f), Vec2(1.0f), 30.0f);
        PhysicsUtils::OverlapCapsuleNonAlloc(engine, Vec2(2.0f, 0.0f), Vec2(1.0f, 2.0f),
                                             CapsuleDirection2D::Horizontal, 0.0f);

        auto hits = PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f, 0.0f, 0.0f), right, 100.0f, -1,
                                                  QueryTriggers3D::Hit);
        hits.Sort(&PhysicsUtils::OrderByHitDistance);
        PhysicsUtils::RaycastNonAlloc(engine, Ray{Vec3(2.0f, 10.0f, 0.0f), Vec3(0, -1, 0)});
        PhysicsUtils::SphereCastNonAlloc(engine, Vec3(0.0f, 3.0f, 0.0f), 0.4f, right);
        PhysicsUtils::BoxCastNonAlloc(engine, Vec3(0.0f), Vec3(0.3f), right, none);
        PhysicsUtils::CapsuleCastNonAlloc(engine, Vec3(0, 2, 0), Vec3(0, 4, 0), 0.3f, right);
        PhysicsUtils::OverlapSphereNonAlloc(engine, Vec3(0.0f, 3.0f, 0.0f), 2.0f);
        PhysicsUtils::OverlapBoxNonAlloc(engine, Vec3(4.0f, 0.0f, 0.0f), Vec3(3.0f), none);
        PhysicsUtils::OverlapCapsuleNonAlloc(engine, Vec3(0, -1, 0), Vec3(10, 4, 0), 0.5f);
    }
};

TEST_F(QueryAllocationTest, QueriesAllocateNothingOnceWarm) {
    // Growing the shared arrays and other work of a first use may allocate. Two rounds get that
    // done before the total is read.
    RunEveryQuery();
    RunEveryQuery();
    const long before = AllocationCount::Total();
    for (int i = 0; i < 20; ++i) {
        RunEveryQuery();
    }
    // The total keeps running from earlier work, so the difference is what counts. Twenty rounds
    // give an allocation that happens only now and then a chance to show.
    EXPECT_EQ(AllocationCount::Total() - before, 0);
}

// The counterpart of the test above: creating an object has to raise the total. If it didn't, a
// difference of zero there would prove nothing.
TEST_F(QueryAllocationTest, TheCountReallyCounts) {
    const long before = AllocationCount::Total();
    Box3D("Extra", Vec3(0.0f, 9.0f, 0.0f), Vec3(1.0f));
    PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f, 20.0f, 0.0f), Vec3(0, -1, 0));
    EXPECT_GT(AllocationCount::Total() - before, 0);
}

}  // namespace
}  // namespace tf::testing
