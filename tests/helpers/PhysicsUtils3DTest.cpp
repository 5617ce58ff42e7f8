/*
 * Checks the 3D queries and layer masks of PhysicsUtils against small rows and piles of unit boxes
 * whose hit distances can be worked out by hand. Queries write into shared arrays that grow when
 * full, and a result is a view of the array with its own count, so it has to be used or copied
 * before the next query of that kind. Sorting works on that view in place. The mask test changes
 * the collision matrices before the first lookup, because the tables are built once and then kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "helpers/PhysicsUtils.h"
#include "helpers/SingletonHelper.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

class PhysicsUtils3DTest : public Physics3DScene {
protected:
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
    }

    // `count` unit boxes standing on their own around the origin, all overlapping it.
    void Pile(int count, int layer = 0) {
        for (int i = 0; i < count; ++i) {
            // The boxes are shifted by a thousandth each, so the 64th sits at 0.063, well within
            // its half width of 0.5, and still covers the origin.
            auto& box = Box3D("Box", Vec3(0.001f * static_cast<float>(i), 0.0f, 0.0f), Vec3(1.0f));
            box.Object().SetLayer(layer);
            piled.push_back(&box.Object());
        }
    }

    std::vector<SceneObject*> piled;
};

// The length of the shared array of 3D overlaps, as a query sees it.
int OverlapArrayLength(Engine& engine) {
    int length = 0;
    PhysicsUtils::ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider3D>> buffer) {
        length = static_cast<int>(buffer.size());
        // Reporting no results leaves the array as it is, so measuring its length does not make it
        // grow.
        return 0;
    });
    return length;
}

TEST_F(PhysicsUtils3DTest, SixtyFourOverlapsGrowTheSharedArrayWhichThenStays) {
    ASSERT_EQ(OverlapArrayLength(engine), 64);
    Pile(64);
    // 64 results fill the array of 64 exactly. That already counts as full, so it grows by half to
    // 96.
    const auto all = PhysicsUtils::OverlapSphereNonAlloc(engine, Vec3(0.0f), 0.25f);
    EXPECT_EQ(all.Count(), 64);
    EXPECT_EQ(OverlapArrayLength(engine), 96);

    for (SceneObject* box : piled) {
        // Destroyed at once, because no frame is stepped before the next query.
        GetScene().DestroyImmediate(*box);
    }
    Box3D("Lone", Vec3(10.0f, 0.0f, 0.0f), Vec3(1.0f));
    const auto single = PhysicsUtils::OverlapSphereNonAlloc(engine, Vec3(10.0f, 0.0f, 0.0f), 0.1f);
    ASSERT_EQ(single.Count(), 1);
    EXPECT_EQ(single[0]->Object().Name(), "Lone");
    // A query with one result neither shrinks the array nor lets older entries into its count.
    EXPECT_EQ(OverlapArrayLength(engine), 96);
}

TEST_F(PhysicsUtils3DTest, CastsTakeEveryLayerButTwoAndOverlapsEveryLayer) {
    auto& plain = Box3D("Plain", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f));
    Box3D("Hidden", Vec3(4.0f, 0.0f, 0.0f), Vec3(1.0f)).Object().SetLayer(2);
    // The default mask of a cast leaves out layer 2, so only the plain box is hit; passing -1 sets
    // every bit and finds both.
    const auto hits = PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f), Vec3(1, 0, 0));
    ASSERT_EQ(hits.Count(), 1);
    EXPECT_EQ(hits[0].collider.Get(), &plain);
    EXPECT_EQ(PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f), Vec3(1, 0, 0), 100.0f, -1).Count(),
              2);
    EXPECT_EQ(PhysicsUtils::OverlapBoxNonAlloc(engine, Vec3(3, 0, 0), Vec3(1.5f, 0.1f, 0.1f),
                                               Quat(1, 0, 0, 0))
                  .Count(),
              2);
    // The capsule's axis runs at y = -1 with radius 0.6, so it reaches up to -0.4 and overlaps the
    // boxes, whose undersides are at -0.5.
    EXPECT_EQ(
        PhysicsUtils::OverlapCapsuleNonAlloc(engine, Vec3(2, -1, 0), Vec3(4, -1, 0), 0.6f).Count(),
        2);
}

TEST_F(PhysicsUtils3DTest, TheRayFormsAreThePointAndDirectionForms) {
    Box3D("Near", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f));
    Box3D("Far", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f));
    const Ray ray{Vec3(0.0f), Vec3(1, 0, 0)};
    // The near faces are at 2.5 and 5.5, so a limit of 4 reaches only the first box.
    const auto byRay = PhysicsUtils::RaycastNonAlloc(engine, ray, 4.0f);
    ASSERT_EQ(byRay.Count(), 1);
    EXPECT_NEAR(byRay[0].distance, 2.5f, 1e-3f);
    const auto swept = PhysicsUtils::SphereCastNonAlloc(engine, ray, 0.5f);
    ASSERT_EQ(swept.Count(), 2);
    // The distance is how far the sphere's centre travels: 2.5 - 0.5 = 2.0 and 5.5 - 0.5 = 5.0.
    EXPECT_NEAR(swept[0].distance, 2.0f, 0.02f);
    EXPECT_NEAR(swept[1].distance, 5.0f, 0.02f);
    EXPECT_EQ(PhysicsUtils::BoxCastNonAlloc(engine, Vec3(0.0f), Vec3(0.1f), Vec3(1, 0, 0),
                                            Quat(1, 0, 0, 0), 2.5f)
                  .Count(),
              1);
    EXPECT_EQ(PhysicsUtils::CapsuleCastNonAlloc(engine, Vec3(0, 0, -1), Vec3(0, 0, 1), 0.2f,
                                                Vec3(1, 0, 0))
                  .Count(),
              2);
}

TEST_F(PhysicsUtils3DTest, SortingByDistancePutsTheNearestFirstAndNaNBeforeIt) {
    RaycastHit3D near;
    near.distance = 1.0f;
    RaycastHit3D far;
    far.distance = 5.0f;
    RaycastHit3D broken;
    broken.distance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_LT(PhysicsUtils::OrderByHitDistance(near, far), 0);
    EXPECT_GT(PhysicsUtils::OrderByHitDistance(far, near), 0);
    EXPECT_EQ(PhysicsUtils::OrderByHitDistance(far, far), 0);
    // NaN needs a fixed place, since with plain comparisons it would look equal to every distance
    // and the sort would have no consistent order.
    EXPECT_LT(PhysicsUtils::OrderByHitDistance(broken, near), 0);

    Box3D("Far", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f));
    Box3D("Near", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f));
    // The cast stores the nearest first: one sort must keep that order, not turn it round.
    auto hits = PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f), Vec3(1, 0, 0));
    ASSERT_EQ(hits.Count(), 2);
    hits.Sort(&PhysicsUtils::OrderByHitDistance);
    EXPECT_EQ(hits[0].collider->Object().Name(), "Near");
    // Reversing the order shows that Sort really uses the comparer, which the already sorted hits
    // above could not prove.
    hits.Sort([](const RaycastHit3D& a, const RaycastHit3D& b) {
        return -PhysicsUtils::OrderByHitDistance(a, b);
    });
    EXPECT_EQ(hits[0].collider->Object().Name(), "Far");
}

TEST_F(PhysicsUtils3DTest, OneSortOrdersMoreThanSixteenShuffledHits) {
    constexpr int Count = 21;
    for (int i = 0; i < Count; ++i) {
        Box3D("Box", Vec3(2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f), Vec3(1.0f));
    }
    const auto cast = PhysicsUtils::RaycastNonAlloc(engine, Vec3(0.0f), Vec3(1, 0, 0));
    // Copied out because the shared array is about to be overwritten. The fixed seed makes the
    // shuffle repeatable.
    std::vector<RaycastHit3D> shuffled(cast.begin(), cast.end());
    ASSERT_EQ(shuffled.size(), static_cast<std::size_t>(Count));
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    // Stands in for a query by filling the shared array and returning the count. The array has
    // just held these 21 hits, so the unchecked copy fits.
    auto hits = PhysicsUtils::ApplyNonAllocFunction(engine, [&](std::span<RaycastHit3D> buffer) {
        std::copy(shuffled.begin(), shuffled.end(), buffer.begin());
        return Count;
    });
    hits.Sort(&PhysicsUtils::OrderByHitDistance);
    for (int i = 0; i < Count; ++i) {
        // Box i has its near face at 2 + 2i - 0.5, so the distances run from 1.5 to 41.5.
        EXPECT_NEAR(hits[i].distance, 1.5f + 2.0f * static_cast<float>(i), 1e-4f) << i;
    }
}

TEST_F(PhysicsUtils3DTest, BothMaskTablesComeFromTheirOwnMatrixInOnePassWithoutAWorld) {
    PhysicsLayers& layers = engine.System<PhysicsLayers>();
    // These changes must precede the first mask lookup, or the tables would not contain them.
    layers.Layers3D().SetCollides(3, 5, false);
    layers.Layers2D().SetCollides(3, 9, false);
    EXPECT_EQ(PhysicsUtils::MaskForLayer(engine, 3), static_cast<std::int32_t>(~(1u << 5)));
    // Switching off a pair works both ways: layer 5 loses bit 3 just as layer 3 loses bit 5.
    EXPECT_EQ(PhysicsUtils::MaskForLayer(engine, 5) & (1 << 3), 0);
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 3), static_cast<std::int32_t>(~(1u << 9)));
    // The 3D change to layer 5 must not leak into the 2D table.
    EXPECT_EQ(PhysicsUtils::MaskForLayer2D(engine, 3) & (1 << 5), 1 << 5);
    EXPECT_EQ(engine.FindSystem<PhysicsWorld3D>(), nullptr);
    EXPECT_EQ(engine.FindSystem<PhysicsWorld2D>(), nullptr);
    // Valid layers are 0 to 31, one for each bit of the mask.
    for (int layer : {32, -1, 1000}) {
        EXPECT_THROW(PhysicsUtils::MaskForLayer(engine, layer), std::out_of_range) << layer;
    }
    // A snapshot: later changes are not seen.
    layers.Layers3D().SetCollides(0, 1, false);
    // Still -1, all bits set; a live lookup would have cleared bit 1 and given -3.
    EXPECT_EQ(PhysicsUtils::MaskForLayer(engine, 0), -1);
}

}  // namespace
}  // namespace tf::testing
