/*
 * Checks how 2D colliders turn sizes, outlines and scales into solid shapes. Nearly every test
 * places colliders, lets dynamic bodies fall for a second or more and reads where they come to
 * rest, so a wrong shape shows up as a wrong height. Outlines get the most attention: concave
 * ones, holes, near-duplicate points, and paths replaced while bodies rest on them. The last test
 * instead looks for the warning about a shape with no area.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace tf::testing {
namespace {

class ColliderShapeTest : public PhysicsScene {};

struct RestingCase {
    std::string name;
    Vec3 scale;
    // Returns the collider as its base type, so that one loop can set up different kinds and read
    // their bounds later.
    std::function<Collider2D&(SceneObject&)> add;
    // Bounds of the resting shape.
    Vec2 size;
};

// Adds a collider of kind C to the object and sets it up.
template <class C, class Setup>
std::function<Collider2D&(SceneObject&)> Adding(Setup setup) {
    // The setup is captured by value because the function outlives this call. The return type is
    // spelled out because a lambda would otherwise deduce a value and not a reference to the added
    // collider.
    return [setup](SceneObject& object) -> Collider2D& {
        auto& collider = object.AddComponent<C>();
        setup(collider);
        return collider;
    };
}

// An L of three unit squares: concave, so it must be cut into convex pieces.
const std::vector<Vec2> LShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST_F(ColliderShapeTest, EveryKindOfColliderOnADynamicBodyRestsOnTheFloor) {
    const auto lShape = [](PolygonCollider2D& polygon) { polygon.SetPoints(LShape); };
    // Scale matters in two rows. The circle keeps its default radius, and x scale 2 against y
    // scale 1 must still give a round shape 2 across, so the larger scale counts. The mirrored L
    // has x scale -1, which reverses the winding of its outline.
    const std::vector<RestingCase> cases{
        {"box", Vec3(1), Adding<BoxCollider2D>([](auto& box) { box.SetSize(Vec2(2.0f, 1.0f)); }),
         Vec2(2.0f, 1.0f)},
        {"scaled circle", Vec3(2, 1, 1), Adding<CircleCollider2D>([](auto&) {}), Vec2(2.0f, 2.0f)},
        {"vertical capsule", Vec3(1),
         Adding<CapsuleCollider2D>([](auto& capsule) { capsule.SetSize(Vec2(1.0f, 3.0f)); }),
         Vec2(1.0f, 3.0f)},
        {"horizontal capsule with offset", Vec3(1), Adding<CapsuleCollider2D>([](auto& capsule) {
             capsule.SetSize(Vec2(3.0f, 1.0f));
             capsule.SetDirection(CapsuleDirection2D::Horizontal);
             capsule.SetOffset(Vec2(0.5f, 0.0f));
         }),
         Vec2(3.0f, 1.0f)},
        {"concave polygon", Vec3(1), Adding<PolygonCollider2D>(lShape), Vec2(2.0f, 2.0f)},
        {"mirrored concave polygon", Vec3(-1, 1, 1), Adding<PolygonCollider2D>(lShape),
         Vec2(2.0f, 2.0f)},
    };
    Floor();
    float x = -15.0f;
    std::vector<Collider2D*> colliders;
    for (const RestingCase& c : cases) {
        // Objects stand 5 apart and the widest shape is 3, so they land without touching each
        // other.
        SceneObject& object = Place(c.name.c_str(), Vec2(x, 3.0f));
        object.GetTransform().SetLocalScale(c.scale);
        // Without this a tall capsule or an L could tip over, and its bounds would no longer match
        // the expected size.
        object.AddComponent<RigidBody2D>().SetFreezeRotation(true);
        colliders.push_back(&c.add(object));
        x += 5.0f;
    }
    StepSeconds(3.0);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Bounds2D bounds = colliders[i]->WorldBounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.03f);
        EXPECT_NEAR(bounds.Size().x, cases[i].size.x, 1e-3f);
        EXPECT_NEAR(bounds.Size().y, cases[i].size.y, 1e-3f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ColliderShapeTest, OutlinesWithNearDuplicatesAndTooFewPointsNeitherAbortNorLeak) {
    SceneObject& ground = Place("Ground", Vec2(0.0f, 0.0f));
    auto& polygon = ground.AddComponent<PolygonCollider2D>();
    polygon.SetPathCount(4);
    // Two points 1 mm apart, and a closing point repeating the first.
    polygon.SetPath(0,
                    std::vector<Vec2>{{-5, -1}, {5, -1}, {5, 0}, {5.001f, 0}, {-5, 0}, {-5, -1}});
    // Paths 1 and 2 span only 1 or 2 mm, so once close points are merged too few remain to enclose
    // anything.
    polygon.SetPath(1, std::vector<Vec2>{{8, 0}, {8.001f, 0}});
    polygon.SetPath(2, std::vector<Vec2>{{9, 0}, {9.002f, 0}, {9.001f, 0.002f}});
    auto& crate = Box("Crate", Vec2(0.0f, 2.0f), Vec2(1.0f, 1.0f), true);

    StepSeconds(2.0);
    EXPECT_NEAR(Y(crate), 0.5f, 0.03f);
    // The first of two close points stays.
    EXPECT_EQ(polygon.WorldBounds().max.x, 5.0f);
}

TEST_F(ColliderShapeTest, HolesInAnOutlineAreOpenInsideAndSolidAround) {
    // A slab with a square hole: even-odd, whatever the winding of each path.
    SceneObject& ground = Place("Ground", Vec2(0.0f, 0.0f));
    auto& polygon = ground.AddComponent<PolygonCollider2D>();
    polygon.SetPathCount(2);
    // Both paths run clockwise, so the inner one can be a hole by even-odd counting but not by an
    // opposite winding.
    polygon.SetPath(0, std::vector<Vec2>{{-5, -5}, {-5, 0}, {5, 0}, {5, -5}});
    polygon.SetPath(1, std::vector<Vec2>{{-1, -3}, {-1, -1}, {1, -1}, {1, -3}});
    // A ball in the hole falls onto its floor; one above the slab rests on top.
    SceneObject& inside = Place("Inside", Vec2(0.0f, -2.0f));
    inside.AddComponent<RigidBody2D>();
    inside.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    SceneObject& above = Place("Above", Vec2(3.0f, 1.0f));
    above.AddComponent<RigidBody2D>();
    above.AddComponent<CircleCollider2D>().SetRadius(0.25f);

    StepSeconds(2.0);
    // The hole's floor is at y = -3 and the slab's top at 0; a radius of 0.25 puts the balls at
    // -2.75 and 0.25.
    EXPECT_NEAR(inside.GetTransform().Position().y, -2.75f, 0.03f);
    EXPECT_NEAR(above.GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(ColliderShapeTest, GroundRebuiltAtRunTimeOpensWhereItWasCut) {
    SceneObject& ground = Place("Ground", Vec2(0.0f, 0.0f));
    auto& polygon = ground.AddComponent<PolygonCollider2D>();
    polygon.SetPoints(std::vector<Vec2>{{-10, -2}, {10, -2}, {10, 0}, {-10, 0}});
    auto& left = Box("Left", Vec2(-5.0f, 0.5f), Vec2(1.0f, 1.0f), true);
    auto& right = Box("Right", Vec2(5.0f, 0.5f), Vec2(1.0f, 1.0f), true);
    StepSeconds(1.0);
    // The right crate must already be at rest, so that the cut takes away ground it is lying on.
    ASSERT_NEAR(Y(right), 0.5f, 0.03f);

    // Dig a shaft under the right crate, the way the ground does: off, new paths, on.
    polygon.SetEnabled(false);
    polygon.SetPathCount(2);
    // The two slabs leave a gap from x = 4 to 6. The right crate spans 4.5 to 5.5 and fits
    // through, while the left one keeps its support.
    polygon.SetPath(0, std::vector<Vec2>{{-10, -2}, {4, -2}, {4, 0}, {-10, 0}});
    polygon.SetPath(1, std::vector<Vec2>{{6, -2}, {10, -2}, {10, 0}, {6, 0}});
    polygon.SetEnabled(true);
    StepSeconds(1.0);
    EXPECT_NEAR(Y(left), 0.5f, 0.03f);
    EXPECT_LT(Y(right), -2.0f);
}

TEST_F(ColliderShapeTest, ADynamicConcavePolygonCatchesABallInItsCup) {
    Floor();
    // A U-shaped cup: a ball dropped in rests on its inner floor, not on its rim or the ground.
    SceneObject& cup = Place("Cup", Vec2(0.0f, 0.0f));
    // Heavy, so that the landing ball hardly moves the cup.
    cup.AddComponent<RigidBody2D>().SetMass(50.0f);
    cup.AddComponent<PolygonCollider2D>().SetPoints(std::vector<Vec2>{
        {-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    SceneObject& ball = Place("Ball", Vec2(0.0f, 4.0f));
    ball.AddComponent<RigidBody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);

    StepSeconds(3.0);
    // The inner floor at 0.5 plus the radius 0.5 gives 1.0. A ball on the ground would be at 0.5,
    // and one held up at rim height at 2.5.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 0.2f);
}

TEST_F(ColliderShapeTest, EdgeLinesAreSolidFromBothSides) {
    SceneObject& wire = Place("Wire", Vec2(0.0f, 0.0f));
    // The points at 0 and 0.001 nearly coincide, in the middle of the line where the lower box
    // strikes it.
    wire.AddComponent<EdgeCollider2D>().SetPoints(
        std::vector<Vec2>{{-3, 0}, {0, 0}, {0.001f, 0}, {3, 0}});
    auto& below = Box("Below", Vec2(0.0f, -1.0f), Vec2(1.0f, 1.0f), true);
    // Reversed gravity lifts this box against the underside of the line, where its top stops at 0
    // and its centre at -0.5.
    below.Object().FindComponent<RigidBody2D>()->SetGravityScale(-1.0f);
    auto& above = Box("Above", Vec2(2.0f, 1.0f), Vec2(1.0f, 1.0f), true);

    StepSeconds(2.0);
    EXPECT_NEAR(Y(below), -0.5f, 0.03f);
    EXPECT_NEAR(Y(above), 0.5f, 0.03f);
}

TEST_F(ColliderShapeTest, ShapesWithNoAreaAreReportedAndLeftOut) {
    auto& flat = Box("Flat", Vec2(0.0f, 0.0f), Vec2(2.0f, 0.0f));
    StepFrames(2);
    // Two frames and still one warning, so the report is not repeated each frame.
    EXPECT_EQ(log.Count(LogLevel::Warning, "BoxCollider2D on \"Flat\": size"), 1);
    EXPECT_EQ(flat.WorldBounds().Size(), Vec2(0.0f));
}

}  // namespace
}  // namespace tf::testing
