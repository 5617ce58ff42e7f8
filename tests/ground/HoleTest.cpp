#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ground/GroundNavigation.h"
#include "ground/Hole.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/QueryBatch2D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "tests/ground/GroundScene.h"
#include "tests/support/GroundJson.h"
#include "tests/support/RowHoles.h"

namespace tf::testing {
namespace {

// A level as content writes it: a 4 x 2 ground and, inside it, a pre-cut hole with a box and an
// edge.
std::string Level(const std::string& holeFields) {
    // The fields are pasted straight after the hole's type, so they must be empty or begin with a
    // comma. The ground spans (-2, -1) to (2, 1), which puts the tunnel's 1 x 0.5 box at the
    // world's origin, well inside it.
    return R"({"name": "Level", "children": [
      {"name": "Ground", "position": [-2, -1, 0],
       "components": [
         {"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
         {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
          "size": [4, 2]}],
       "children": [
         {"name": "Tunnel", "position": [2, 1, 0],
          "components": [
            {"type": "Hole")" +
           holeFields + R"(},
            {"type": "BoxCollider2D", "size": [1, 0.5]},
            {"type": "EdgeCollider2D"}]}]}]})";
}

// Hole `index` of a level with many: in rows 0.8 apart, a circle, a box, a capsule and a polygon
// in turn, each about half a unit across, none touching another.
// A ground 40 x 31 at 100 grid units per unit with `holes` holes in rows under it.
std::string ManyHoles(int holes) {
    return R"({"name": "Level", "children": [)" +
           GroundJson("-20, -31", "40, 31", {}, RowHoles(holes)) + "]}";
}

class HoleTest : public GroundScene {
protected:
    // Expects a level built from Level(), with a child named Ground that carries the component.
    PolygonIntersection& Ground(SceneObject& level) {
        return *level.FindChild("Ground")->FindComponent<PolygonIntersection>();
    }
    // The level's ground area as a share of the full slab.
    double GroundShare(SceneObject& level) {
        // The area is in square grid units, and the level leaves the resolution at its default of
        // 1024 per world unit.
        return EvenOddArea(Ground(level).Polygons()) / (4.0 * 2.0 * 1024.0 * 1024.0);
    }
};

TEST_F(HoleTest, AHoleCutsItsBoxWarnsAboutItsEdgeRebuildsAndGoes) {
    SceneObject& level = Build(Level(""));
    PolygonIntersection& ground = Ground(level);
    StepFrames(1);

    // The box removes 1 x 0.5 = 0.5 of the slab's 8, leaving a share of 0.9375.
    EXPECT_NEAR(GroundShare(level), 1.0 - 0.5 / 8.0, 1e-9);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Ignoring the EdgeCollider2D from Tunnel when finding holes, because this "
                        "type of collider is not supported."),
              1);
    EXPECT_NEAR(MeshArea(MeshOf(ground)), 8.0 - 0.5, 1e-6) << "rebuilt after the cut";
    // One path for the slab and one for the hole.
    EXPECT_EQ(Outline(ground).PathCount(), 2);
    // The fields did not mention destroyOnFinish, so the hole removed its object after cutting.
    EXPECT_EQ(level.FindChild("Ground/Tunnel"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HoleTest, AHoleKeptAfterCuttingStaysWithItsColliders) {
    SceneObject& level = Build(Level(R"(, "destroyOnFinish": false)"));
    StepFrames(3);

    SceneObject* tunnel = level.FindChild("Ground/Tunnel");
    ASSERT_NE(tunnel, nullptr);
    EXPECT_NE(tunnel->FindComponent<BoxCollider2D>(), nullptr);
    EXPECT_NE(tunnel->FindComponent<EdgeCollider2D>(), nullptr);
    // The level names no ground for this hole; the reference was filled in when the hole found the
    // ground on its parent.
    EXPECT_EQ(tunnel->FindComponent<Hole>()->polygonIntersection.Get(), &Ground(level));
    EXPECT_NEAR(GroundShare(level), 1.0 - 0.5 / 8.0, 1e-9) << "it cut once";
}

// A hole beside the ground, pointed at it by content, cuts its children's colliders too; the
// colliders of an inactive child are left alone.
TEST_F(HoleTest, AHoleCutsTheCollidersOfItsActiveDescendantsFromTheGroundItNames) {
    // Left lands at (-1, 0), clear of the tunnel's box, so the two areas add up. Off would land at
    // (1, 0), also inside the ground, so cutting it by mistake would lower the share.
    const std::string aside = R"(,
      {"name": "Side", "position": [-1, 0, 0],
       "components": [{"type": "Hole", "polygonIntersection": "Ground"}],
       "children": [
         {"name": "Left", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
         {"name": "Off", "active": false, "position": [2, 0, 0],
          "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
    std::string text = Level("");
    // The last two characters close the children array and the level itself.
    text.insert(text.size() - 2, aside);  // among the level's children
    SceneObject& level = Build(text);
    StepFrames(1);

    // The tunnel takes 0.5 and Left takes 0.25, leaving 0.90625. Off would have brought it down to
    // 0.875.
    EXPECT_NEAR(GroundShare(level), 1.0 - (0.5 + 0.25) / 8.0, 1e-9);
    EXPECT_EQ(level.FindChild("Side"), nullptr);
}

TEST_F(HoleTest, AHoleWithNoGroundSaysSoAndCutsNothing) {
    SceneObject& stray = Create("Stray");
    stray.AddComponent<Hole>();
    stray.AddComponent<BoxCollider2D>();

    // A second frame shows that the error is reported once and not repeated each frame.
    StepFrames(2);

    EXPECT_EQ(log.Count(LogLevel::Error, "Hole.Start on \"Stray\""), 1);
    EXPECT_TRUE(log.Contains("has no ground to cut"));
}

// Cutting one hole after another, as the holes' own colliders say, with no rebuild between.
void CutOneByOne(PolygonIntersection& ground, SceneObject& holes) {
    QueryBatch2D batch(ground.GetEngine().System<PhysicsWorld2D>());
    for (SceneObject* hole : holes.Children()) {
        for (Collider2D* collider : hole->FindComponentsInDescendants<Collider2D>()) {
            if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
                ground.AddColliderHole(*box);
            } else if (auto* capsule = dynamic_cast<CapsuleCollider2D*>(collider)) {
                ground.AddColliderHole(*capsule, 30);
            } else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
                ground.AddColliderHole(*circle, 30);
            } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) {
                ground.AddColliderHole(*polygon);
            }
        }
    }
}

// A level may carry nearly as many holes as it has room for objects: they all cut before the
// ground rebuilds, once, into the rings cutting them one by one gives.
TEST_F(HoleTest, ManyHolesAllCutBeforeTheGroundRebuildsOnce) {
    constexpr int Holes = 1900;
    SceneObject& level = Build(ManyHoles(Holes));
    PolygonIntersection& ground = Ground(level);
    PolygonIntersection& reference =
        MakeGround(Vec2(40.0f, 31.0f), 100, Vec2(-20.0f, -31.0f), "Reference");
    CutOneByOne(reference, *level.FindChild("Ground"));
    StepFrames(2);

    EXPECT_EQ(ground.ShapeUpdates(), 1);
    ASSERT_EQ(ground.Polygons().size(), std::size_t{Holes + 1});
    EXPECT_TRUE(ground.Polygons() == reference.Polygons()) << "the same rings, in the same order";
    const PolygonCollider2D& outline = Outline(ground);
    ASSERT_EQ(outline.PathCount(), Holes + 1);
    for (int i = 0; i < outline.PathCount(); ++i) {
        ASSERT_EQ(outline.Path(i), ToLocal(ground.Polygons()[static_cast<std::size_t>(i)], 100))
            << i;
    }
    EXPECT_NEAR(MeshArea(MeshOf(ground)), MeshArea(MeshOf(reference)), 1e-6);
    EXPECT_NEAR(MeshArea(MeshOf(ground)), EvenOddArea(ground.Polygons()) / (100.0 * 100.0), 2.0);
    EXPECT_TRUE(level.FindChild("Ground")->Children().empty()) << "every hole went";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Whichever starts first, hole or ground, the ground is built once for the holes starting with it,
// and so is its navigation; a hole coming later rebuilds the ground at once.
TEST_F(HoleTest, HolesStartingWithTheGroundShareItsOneRebuild) {
    RegisterPhysics3DComponents(library.Components());
    SceneObject& level = Build(R"({"name": "Level", "children": [
      {"name": "Before", "position": [-1.5, -1.2, 0],
       "components": [{"type": "Hole", "polygonIntersection": "Ground"},
                      {"type": "BoxCollider2D", "size": [1, 1]}]},
      )" + GroundJson("-6, -8", "12, 8", MirroredGround, R"(
         {"name": "Tunnel", "position": [6, 5, 0],
          "components": [{"type": "Hole"}, {"type": "BoxCollider2D", "size": [8, 1.2]}]},
         {"name": "Pocket", "position": [9, 2, 0],
          "components": [{"type": "Hole"}, {"type": "CircleCollider2D", "radius": 0.6}]})") +
                               "]}");
    PolygonIntersection& ground = Ground(level);
    StepFrames(2);

    EXPECT_EQ(ground.ShapeUpdates(), 1);
    EXPECT_EQ(ground.Polygons().size(), 4u);
    EXPECT_NEAR(EvenOddArea(ground.Polygons()) / (100.0 * 100.0),
                12.0 * 8.0 - 1.0 - 8.0 * 1.2 - 0.6 * 0.6 * 3.1416, 0.05);
    EXPECT_EQ(Outline(ground).PathCount(), 4);
    EXPECT_EQ(level.FindChild("Before"), nullptr);
    EXPECT_TRUE(level.FindChild("Ground")->Children().empty());
    EXPECT_EQ(level.FindChild("Ground")->FindComponent<GroundNavigation>()->Builds(), 1);

    SceneObject& late = Create("Late", level.FindChild("Ground"));
    late.GetTransform().SetLocalPosition(Vec3(3.0f, 2.0f, 0.0f));
    {
        Scene::ConstructionBatch batch(GetScene());
        late.AddComponent<Hole>();
        late.AddComponent<BoxCollider2D>().SetSize(Vec2(0.5f, 0.5f));
    }
    StepFrames(1);
    EXPECT_EQ(ground.ShapeUpdates(), 2);
    EXPECT_EQ(Outline(ground).PathCount(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each side of a hole's circle is a point cut into the ground: 2^31 of them run out of memory.
TEST_F(HoleTest, CircleSidesAreBoundedWhereContentSetsThem) {
    // Both ends of the range with their nearest refused neighbours, and the largest int.
    const std::pair<int, bool> cases[] = {
        {3, true}, {1024, true}, {2, false}, {1025, false}, {2147483647, false}};
    for (const auto& [sides, accepted] : cases) {
        SCOPED_TRACE(sides);
        auto parsed = library.ParseTemplate("level.json",
                                            Level(R"(, "circleSides": )" + std::to_string(sides)));
        ASSERT_EQ(parsed.Ok(), accepted) << Describe(parsed.Errors());
        // An accepted template has no errors to look at.
        if (accepted) {
            continue;
        }
        ASSERT_EQ(parsed.Errors().size(), 1u);
        // The path runs from the template's root to the object at fault, so an author can find the
        // hole in a nested level.
        EXPECT_EQ(parsed.Errors()[0].objectPath, "Level/Ground/Tunnel");
        EXPECT_EQ(parsed.Errors()[0].field, "circleSides");
        EXPECT_EQ(parsed.Errors()[0].message,
                  "expected a hole circle of 3 to 1024 sides, got " + std::to_string(sides));
    }
}

}  // namespace
}  // namespace tf::testing
