/*
 * Checks the Hole component, which cuts the colliders on its object and its active descendants out
 * of a ground when the level starts. Most tests build a level from template text, step frames so
 * that the hole runs, then compare the area left with the full slab. The remaining ones cover a
 * hole that has no ground and the limits on circleSides, which are enforced while the template is
 * parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ground/Hole.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "tests/ground/GroundScene.h"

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
