/*
 * Checks when physics queries notice that a transform has moved. The fixture raises the floor by 1
 * without stepping and casts a ray down: a hit at 0 means the query used the old state, a hit at 1
 * that it synced first. Inside a QueryBatch2D later queries reuse the first sync, and batches with
 * the same key can share one until something changes the world.
 */
#include "platform/physics2d/QueryBatch2D.h"

#include <array>
#include <string>

#include "tests/platform/physics2d/PhysicsScene.h"

namespace tf::testing {
namespace {

// A floor whose top is at y = 0, found by a ray cast straight down at x = 0.
class QueryBatchTest : public PhysicsScene {
protected:
    void SetUp() override {
        floor = &Floor();
        // One frame before the test begins, so the floor is already part of the simulated world.
        StepFrames(1);
    }

    // Where the ray down finds the floor's top.
    float FloorTop() {
        std::array<RaycastHit2D, 4> hits;
        const int count = World().RayCast(Vec2(0.0f, 5.0f), Vec2(0.0f, -1.0f), 20.0f, hits);
        // A miss gives -100, far from both expected heights, so it cannot pass as either answer.
        return count > 0 ? hits[0].point.y : -100.0f;
    }

    // Raises the floor by 1 through its transform, as game code would.
    void RaiseFloor() { floor->GetTransform().SetPosition(Vec3(0.0f, 0.5f, 0.0f)); }

    BoxCollider2D* floor = nullptr;
};

// The second ray in the batch still finds the old top, although the floor has moved. The batch
// ends with its scope, and the next ray finds the new one.
TEST_F(QueryBatchTest, QueriesInOneBatchShareTheFirstSync) {
    {
        const QueryBatch2D batch(World());
        EXPECT_FLOAT_EQ(FloorTop(), 0.0f);
        RaiseFloor();
        EXPECT_FLOAT_EQ(FloorTop(), 0.0f);
    }
    // Outside the batch every query syncs again.
    EXPECT_FLOAT_EQ(FloorTop(), 1.0f);
}

enum class Between { Nothing, PhysicsStep, QueryOutsideABatch, ShapeChange, NewCollider };

struct BetweenCase {
    const char* name;
    long secondKey;
    // Done between the two batches, after the floor moved.
    Between between;
    // True when the second batch must sync anew and find the top at 1 rather than 0.
    bool seesTheMove;
};

class QueryBatchKeyTest : public QueryBatchTest,
                          public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(QueryBatchKeyTest, BatchesOfTheSameKeyShareASyncUntilTheWorldChanges) {
    const BetweenCase& c = GetParam();
    {
        const QueryBatch2D batch(World(), 7);
        EXPECT_FLOAT_EQ(FloorTop(), 0.0f);
    }
    // Moved after the first batch has closed and before the event under test, so a sync caused by
    // that event picks up the move.
    RaiseFloor();
    switch (c.between) {
        case Between::Nothing:
            break;
        case Between::PhysicsStep:
            StepFrames(2);
            break;
        case Between::QueryOutsideABatch:
            // The result is dropped; the call matters because a query outside a batch syncs the
            // world.
            FloorTop();
            break;
        case Between::ShapeChange:
            // The same size as before: setting it counts as a change even though the value is
            // equal.
            floor->SetSize(Vec2(40.0f, 1.0f));
            break;
        case Between::NewCollider:
            // At x = 5 it is well clear of the ray at x = 0, so the ray can still hit only the
            // floor.
            Box("Pebble", Vec2(5.0f, 5.0f), Vec2(0.1f));
            break;
    }
    const QueryBatch2D batch(World(), c.secondKey);
    EXPECT_FLOAT_EQ(FloorTop(), c.seesTheMove ? 1.0f : 0.0f);
}

// The first row is the only one that shares the old sync. The others differ from it in either the
// key or the event, so each isolates one reason to sync again.
INSTANTIATE_TEST_SUITE_P(
    Between, QueryBatchKeyTest,
    ::testing::Values(BetweenCase{"NothingSameKey", 7, Between::Nothing, false},
                      BetweenCase{"NothingOtherKey", 8, Between::Nothing, true},
                      BetweenCase{"NothingNoKey", 0, Between::Nothing, true},
                      BetweenCase{"APhysicsStep", 7, Between::PhysicsStep, true},
                      BetweenCase{"AQueryOutsideABatch", 7, Between::QueryOutsideABatch, true},
                      BetweenCase{"AShapeChange", 7, Between::ShapeChange, true},
                      BetweenCase{"ANewCollider", 7, Between::NewCollider, true}),
    [](const ::testing::TestParamInfo<BetweenCase>& caseInfo) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names,
        // hence the run-together words in the table.
        return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace tf::testing
