#include <gtest/gtest.h>

#include <vector>

#include "GroundScene.h"
#include "ground/GroundMirror.h"
#include "ground/GroundNavigation.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/ui/UIEventSystem.h"

namespace tf::testing {
namespace {

// A dug tunnel's runs, as a finger drags them: a circle at each point and a band back.
constexpr float DigRadius = 0.55f;
const Vec3 Reach(0.6f, 0.6f, 0.6f);

class GroundNavigationTest : public GroundScene {
protected:
    GroundNavigationTest() { RegisterPhysics3DComponents(library.Components()); }

    // A slab 12 wide and 8 deep whose top is at y = 0, with mirror and navigation.
    GroundNavigation& NavigableGround(float dropHeight) {
        // Each call replaces `ground_`, so later digs go to the newest slab. A test that still
        // needs the older one must keep its own reference.
        ground_ = &MakeGround(Vec2(12.0f, 8.0f), 100, Vec2(-6.0f, -8.0f));
        Scene::ConstructionBatch batch(GetScene());
        ground_->Object().AddComponent<MeshCollider3D>();
        ground_->Object().AddComponent<GroundMirror>();
        auto& navigation = ground_->Object().AddComponent<GroundNavigation>();
        // The drop height is set before any frame runs, so the first build already uses it.
        navigation.dropHeight = dropHeight;
        return navigation;
    }

    // Cuts every point first and updates the shape once at the end, so a whole path counts as one
    // change. A path of a single point cuts just a circle.
    void Drag(const std::vector<Vec2>& path) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            ground_->AddCircleHole(path[i], DigRadius, 24);
            if (i > 0) {
                ground_->AddLineHole(path[i], path[i - 1], DigRadius);
            }
        }
        ground_->UpdateShape();
    }

    // Five runs of 1.8 units, each half a unit below the last, then a shaft `shaft` deep down
    // from the end of the last run into a flat run of 1.4 at its foot.
    void DigZigZag(float shaft) {
        std::vector<Vec2> path;
        for (int run = 0; run < 5; ++run) {
            // Ten points at a spacing of 0.2 span 1.8, so a run ends at the x where the next one
            // starts. Run 0 ends at (-3.6, -1.5) and run 1 starts at (-3.6, -2), which makes the
            // band between them a vertical step of half a unit.
            for (int k = 0; k <= 9; ++k) {
                path.push_back(Vec2(
                    RunStart + RunLength * static_cast<float>(run) + 0.2f * static_cast<float>(k),
                    RunLevel(run)));
            }
        }
        const float foot = RunLevel(4) - shaft;
        // The points go down from the end of run 4 at (3.6, -3.5). The foot itself is left to the
        // next loop, whose first point lies at that depth.
        for (float down = 0.0f; down < shaft; down += 0.2f) {
            path.push_back(Vec2(ShaftX, RunLevel(4) - down));
        }
        for (float along = 0.0f; along <= 1.4f; along += 0.2f) {
            path.push_back(Vec2(ShaftX + along, foot));
        }
        Drag(path);
    }

    static constexpr float RunStart = -5.4f;
    static constexpr float RunLength = 1.8f;
    static constexpr float ShaftX = RunStart + 5.0f * RunLength;
    static float RunLevel(int run) { return -1.5f - 0.5f * static_cast<float>(run); }

    // Dereferences the crowd's current mesh, so a frame must have built one before this is called.
    const NavigationMesh& Mesh() { return *engine.System<NavigationCrowd>().Mesh(); }

    // A point on the floor of run `run` (0 the highest), and on the floor at the shaft's foot.
    static Vec3 OnRun(int run) {
        // Takes the middle of the run and goes down one dig radius from the tunnel's centre line.
        // Run 0 gives x = -5.4 + 0.9 = -4.5 and y = -1.5 - 0.55 = -2.05.
        return Vec3(RunStart + RunLength * (static_cast<float>(run) + 0.5f),
                    RunLevel(run) - DigRadius, 0.0f);
    }
    static Vec3 AtFoot(float shaft) {
        // Half of the 1.4 run at the foot is 0.7. For a shaft of 1 this gives x = 3.6 + 0.7 = 4.3
        // and y = -3.5 - 1 - 0.55 = -5.05.
        return Vec3(ShaftX + 0.7f, RunLevel(4) - shaft - DigRadius, 0.0f);
    }

    PolygonIntersection* ground_ = nullptr;
};

TEST_F(GroundNavigationTest, AZigZagTunnelIsOneRegionForWalkingDownOnlyWithDropLinks) {
    struct Case {
        float dropHeight;
        bool linked;
    };
    // The steps between runs are 0.5 high and the shaft is 1 deep, so a drop height of 1.2 spans
    // both, while 0 spans neither.
    for (const Case c : {Case{0.0f, false}, Case{1.2f, true}}) {
        SCOPED_TRACE(c.dropHeight);
        // Clears the slab of the previous case, so that its floors and its mesh play no part in
        // this one.
        GetScene().DestroyEverything();
        NavigableGround(c.dropHeight);
        DigZigZag(1.0f);
        StepFrames(1);
        ASSERT_TRUE(engine.System<NavigationCrowd>().Mesh());
        const NavigationMesh& mesh = Mesh();
        const Vec3 shaftBottom = AtFoot(1.0f);
        // The slab's top is a floor of its own either way.
        if (c.linked) {
            EXPECT_EQ(mesh.IslandCount(), 2);
            EXPECT_GT(mesh.DropLinkCount(), 0);
        } else {
            // Five runs, the foot of the shaft and the slab's top make seven separate floors. With
            // links, the six in the tunnel join into one, which leaves two.
            EXPECT_EQ(mesh.IslandCount(), 7);
            EXPECT_EQ(mesh.DropLinkCount(), 0);
        }
        for (int run = 0; run < 5; ++run) {
            SCOPED_TRACE(run);
            // Without links, run 0 still reaches itself, hence the exception for `run == 0`.
            EXPECT_EQ(mesh.Reaches(OnRun(0), OnRun(run), Reach), c.linked || run == 0);
            EXPECT_EQ(mesh.Reaches(OnRun(run), shaftBottom, Reach), c.linked);
        }
        // Drop links lead down only.
        EXPECT_FALSE(mesh.Reaches(shaftBottom, OnRun(0), Reach));
    }
}

TEST_F(GroundNavigationTest, AShaftDeeperThanTheDropHeightEndsThePathAtItsRim) {
    NavigableGround(1.2f);
    DigZigZag(3.0f);
    StepFrames(1);
    const Vec3 shaftBottom = AtFoot(3.0f);
    EXPECT_TRUE(Mesh().Reaches(OnRun(0), OnRun(4), Reach));
    EXPECT_FALSE(Mesh().Reaches(OnRun(0), shaftBottom, Reach));
    // The floor at the foot does have a mesh, so the failed path above comes from the drop of 3
    // exceeding 1.2 and not from a missing floor.
    EXPECT_TRUE(Mesh().Nearest(shaftBottom, Reach).has_value());
}

TEST_F(GroundNavigationTest, DiggingRebuildsAtMostEveryIntervalAndOnceWhenTheFingerLifts) {
    GroundNavigation& navigation = NavigableGround(1.2f);
    StepFrames(1);
    // The build made for the untouched slab is the baseline; the counts below are taken relative
    // to it.
    const int first = navigation.Builds();
    UIEventSystem& input = engine.System<UIEventSystem>();
    // The pointer stays down through the whole loop, which is what marks the digging as still
    // going on.
    input.QueuePointer(UIEventSystem::PointerKind::Down, Vec2(5.0f, 5.0f));
    // A dig every frame for 0.5 s (30 frames at 60 per second): two or three cuts, not thirty.
    for (int frame = 0; frame < 30; ++frame) {
        Drag({Vec2(-5.0f + 0.1f * static_cast<float>(frame), -2.0f)});
        StepFrames(1);
    }
    const int whileDigging = navigation.Builds() - first;
    EXPECT_GE(whileDigging, 1);
    EXPECT_LE(whileDigging, 3);
    // This last dig and the lift fall in the same frame. The lift must bring exactly one build at
    // once, without waiting for the interval, and the 30 idle frames after it must add none.
    Drag({Vec2(-1.0f, -2.0f)});
    input.QueuePointer(UIEventSystem::PointerKind::Up, Vec2(5.0f, 5.0f));
    StepFrames(1);
    EXPECT_EQ(navigation.Builds() - first, whileDigging + 1);
    StepFrames(30);
    EXPECT_EQ(navigation.Builds() - first, whileDigging + 1);
}

TEST_F(GroundNavigationTest, AGroundDugAwayIsReportedOnceAndTheLastMeshStays) {
    NavigableGround(1.2f);
    StepFrames(1);
    const auto before = engine.System<NavigationCrowd>().Mesh();
    ASSERT_TRUE(before);
    // The box reaches one unit past the slab on every side, so no ground is left to build from.
    const std::vector<Vec2> all{Vec2(-7, -9), Vec2(7, -9), Vec2(7, 1), Vec2(-7, 1)};
    ground_->AddPolygonHole(all);
    ground_->UpdateShape();
    StepSeconds(1.0);
    // Compares the mesh pointers, so an equal but newly built mesh would fail too. The second of
    // stepping also shows that the failed build is not reported again.
    EXPECT_EQ(engine.System<NavigationCrowd>().Mesh(), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "GroundNavigation on \"Ground\": navigation mesh not built"), 1);
}

// Every dig after the last floor has gone is a cut that fails again: one error says it all.
TEST_F(GroundNavigationTest, DiggingOnAfterTheGroundIsGoneReportsItOnce) {
    GroundNavigation& navigation = NavigableGround(1.2f);
    StepFrames(1);
    const std::vector<Vec2> all{Vec2(-7, -9), Vec2(7, -9), Vec2(7, 1), Vec2(-7, 1)};
    ground_->AddPolygonHole(all);
    ground_->UpdateShape();
    StepSeconds(0.5);
    const int first = navigation.Builds();
    for (int dig = 0; dig < 6; ++dig) {
        Drag({Vec2(-4.0f + static_cast<float>(dig), -3.0f)});
        StepSeconds(0.5);
    }
    EXPECT_EQ(navigation.Builds() - first, 6) << "each dig is cut again";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Reported when the ground stops being cut, and again only after it was cut once more.
TEST_F(GroundNavigationTest, AGroundItCannotCutIsReportedAgainOnlyAfterAGoodCut) {
    GroundNavigation& navigation = NavigableGround(1.2f);
    StepFrames(1);
    struct Step {
        float cellSize;
        int errors;
    };
    // A cell size out of range stands for any cut that fails.
    const Step steps[] = {{0.0f, 1}, {0.0f, 1}, {0.0f, 1},  {0.15f, 1}, {0.15f, 1},
                          {0.0f, 2}, {0.0f, 2}, {0.15f, 2}, {0.0f, 3}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        navigation.cellSize = steps[i].cellSize;
        navigation.Rebuild();
        EXPECT_EQ(log.Count(LogLevel::Error,
                            "GroundNavigation on \"Ground\": navigation mesh not "
                            "built: cellSize"),
                  steps[i].errors);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(GroundNavigationTest, TheLevelGoingAwayLeavesTheMeshOfTheLevelAfterIt) {
    NavigableGround(1.2f);
    StepFrames(1);
    // Kept now because the next NavigableGround call points `ground_` at the new slab.
    SceneObject& old = ground_->Object();
    const auto first = engine.System<NavigationCrowd>().Mesh();
    // Play resets: the next level's ground cuts its mesh before the old one is destroyed.
    NavigableGround(1.2f);
    StepFrames(1);
    const auto next = engine.System<NavigationCrowd>().Mesh();
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    // The current mesh belongs to the newer ground, so the old one must not clear it as it goes.
    // Once the newer ground is destroyed as well, no mesh remains.
    GetScene().Destroy(old);
    StepFrames(1);
    EXPECT_EQ(engine.System<NavigationCrowd>().Mesh(), next);
    GetScene().Destroy(ground_->Object());
    StepFrames(1);
    EXPECT_FALSE(engine.System<NavigationCrowd>().Mesh());
}

TEST_F(GroundNavigationTest, OneRowCopiedAcrossCutsTheSameMeshAsTheWholeMirror) {
    NavigableGround(1.2f);
    DigZigZag(1.0f);
    StepFrames(1);
    const MeshCollider3D& walls = *ground_->Object().FindComponent<MeshCollider3D>();
    std::vector<Vec3> points;
    for (const Vec3& p : walls.Points()) {
        points.emplace_back(walls.GetTransform().LocalToWorld() * Vec4(p, 1.0f));
    }
    NavigationSettings settings;
    settings.stripHalfWidth = 0.75f;
    const NavigationBuild whole = NavigationBuilder(settings).Build(points, walls.Triangles());
    settings.extrudedAlongZ = true;
    const NavigationBuild row = NavigationBuilder(settings).Build(points, walls.Triangles());
    ASSERT_TRUE(whole.Ok()) << whole.Message();
    ASSERT_TRUE(row.Ok()) << row.Message();
    EXPECT_EQ(row.Value()->PolygonCount(), whole.Value()->PolygonCount());
    EXPECT_EQ(row.Value()->IslandCount(), whole.Value()->IslandCount());
    EXPECT_EQ(row.Value()->DropLinkCount(), whole.Value()->DropLinkCount());
    for (int run = 0; run < 5; ++run) {
        EXPECT_TRUE(row.Value()->Reaches(OnRun(0), OnRun(run), Reach));
        EXPECT_TRUE(whole.Value()->Reaches(OnRun(0), OnRun(run), Reach));
    }
}

}  // namespace
}  // namespace tf::testing
