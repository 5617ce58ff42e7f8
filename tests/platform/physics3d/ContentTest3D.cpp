/*
 * Builds a small level from JSON text and lets it run, to show that 3D bodies and colliders can be
 * made from content alone. The fixture registers the component types with the engine's library,
 * the test parses and instantiates the template, and the stepped scene then has to behave as the
 * numbers in the text say.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

class Content3DTest : public Physics3DScene {
protected:
    // Registration comes before the test's body, because parsing has to find the component types
    // by name.
    Content3DTest() : library(engine.System<ContentLibrary>()) {
        RegisterPhysics3DComponents(library.Components());
    }

    ContentLibrary& library;
};

TEST_F(Content3DTest, BodiesAndCollidersLoadFromContentAndFall) {
    const std::string text = R"({"name": "Level", "children": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider3D", "size": [20, 1, 20]}]},
        {"name": "Pill", "position": [0, 4, 0], "components": [
            {"type": "RigidBody3D", "mass": 2, "freezeRotationX": true, "freezeRotationZ": true},
            {"type": "CapsuleCollider3D", "radius": 0.25, "height": 1, "direction": "Y"}]},
        {"name": "Ramp", "components": [{"type": "MeshCollider3D",
            "points": [[5, 0, -1], [7, 0, -1], [5, 0, 1]], "triangles": [0, 1, 2]}]}]})";
    auto parsed = library.ParseTemplate("level3d.json", text);
    ASSERT_TRUE(parsed.Ok());
    auto built = parsed.Value()->Instantiate();
    ASSERT_TRUE(built.Ok());
    SceneObject& level = *built.Value();
    SceneObject& pill = *level.FindChild("Pill");
    EXPECT_EQ(pill.FindComponent<RigidBody3D>()->Mass(), 2.0f);
    // Triangles are a flat list of point indices, so one triangle counts as three.
    EXPECT_EQ(level.FindChild("Ramp")->FindComponent<MeshCollider3D>()->Triangles().size(), 3u);
    StepSeconds(3.0);
    // The ground's top is at -0.5 + 1 / 2 = 0, and half the pill's height of 1 puts its centre at
    // 0.5.
    EXPECT_NEAR(pill.GetTransform().Position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace tf::testing
