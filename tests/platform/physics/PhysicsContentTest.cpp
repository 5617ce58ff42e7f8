/*
 * Loads physics components from JSON templates instead of building them in code. The fixture
 * registers the component types of both worlds with the engine's content library, which has to
 * happen before a template naming them is parsed. One test instantiates a valid level and lets it
 * run; the other feeds in one bad value at a time and checks that loading reports a single error
 * with file, object path, component and field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/physics3d/RigidBody3D.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TemplateErrors.h"

namespace tf::testing {
namespace {

// Bodies and colliders of either world as content gives them.
class PhysicsContentTest : public SceneTest {
protected:
    PhysicsContentTest() : library(engine.System<ContentLibrary>()) {
        RegisterPhysics2DComponents(library.Components());
        RegisterPhysics3DComponents(library.Components());
    }

    ContentLibrary& library;
};

// One bad value: `value` is raw JSON text, pasted unquoted after the field's name, so a string has
// to bring its own quotes, as "W" does.
struct BadField {
    // Empty for a field of the object itself, which then carries a box collider.
    const char* component;
    const char* field;
    const char* value;
};

TEST_F(PhysicsContentTest, BodiesAndCollidersLoadFromContentAndFall) {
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
    // The numbers in content reach the components: the mass as given, and three indices for the
    // ramp's one triangle.
    EXPECT_EQ(pill.FindComponent<RigidBody3D>()->Mass(), 2.0f);
    EXPECT_EQ(level.FindChild("Ramp")->FindComponent<MeshCollider3D>()->Triangles().size(), 3u);
    StepSeconds(3.0);
    // The ground is 1 high and centred at -0.5, so its top is at 0. The capsule is 1 high in total
    // and frozen against tipping over, so its centre rests at 0.5. The ramp starts at x = 5, out
    // of its way.
    EXPECT_NEAR(pill.GetTransform().Position().y, 0.5f, 0.03f);
}

// Values far past what Box2D takes once reached it and aborted the whole program.
TEST_F(PhysicsContentTest, BadFieldsAreLocatedErrorsAtLoad) {
    // Limits are tried at both ends, as with the masses 1e20 and 1e-9. The last two rows are wrong
    // in structure rather than size: indices with no points to refer to, and two indices that make
    // no whole triangle.
    const BadField cases[] = {
        {"BoxCollider2D", "size", "[5e18, 1]"},
        {"CapsuleCollider2D", "size", "[1, 2e4]"},
        {"CircleCollider2D", "radius", "1e20"},
        {"CircleCollider2D", "offset", "[0, -1e5]"},
        {"EdgeCollider2D", "points", "[[0, 0], [1e30, 0]]"},
        {"PolygonCollider2D", "paths", "[[[0, 0], [1, 0], [0, 1e12]]]"},
        {"RigidBody2D", "mass", "1e20"},
        {"RigidBody2D", "mass", "1e-9"},
        {"RigidBody2D", "gravityScale", "-1e6"},
        {"", "position", "[3e5, 0, 0]"},
        {"", "scale", "[5e18, 5e18, 1]"},
        {"RigidBody3D", "mass", "0"},
        {"RigidBody3D", "mass", "1e20"},
        {"BoxCollider3D", "size", "[1, -1, 1]"},
        {"SphereCollider3D", "radius", "0"},
        {"CapsuleCollider3D", "height", "1e9"},
        {"CapsuleCollider3D", "direction", "\"W\""},
        {"SphereCollider3D", "offset", "[0, 1e6, 0]"},
        {"MeshCollider3D", "points", "[[0, 0, 1e30]]"},
        {"MeshCollider3D", "triangles", "[0, 1, 2]"},
        {"MeshCollider3D", "triangles", "[0, 0]"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.field + " = " + c.value);
        const bool onObject = *c.component == '\0';
        const std::string field = std::string("\"") + c.field + "\": " + c.value;
        // For the radius row this gives a Crate whose components are [{"type": "CircleCollider2D",
        // "radius": 1e20}]. For a field of the object itself, the field goes beside the name and a
        // plain box collider follows.
        const std::string text =
            R"({"name": "Level", "children": [{"name": "Crate", )" +
            (onObject ? field + R"(, "components": [{"type": "BoxCollider2D"}]}]})"
                      : std::string(R"("components": [{"type": ")") + c.component + "\", " + field +
                            "}]}]}");
        const std::vector<ContentError> errors = TemplateErrors(library, "limits.json", text);
        // One bad value must give exactly one error. The assertion also guards the reads of
        // errors[0], and a failure ends the test, leaving later rows untried.
        ASSERT_EQ(errors.size(), 1u) << Describe(errors);
        EXPECT_EQ(errors[0].file, "limits.json");
        EXPECT_EQ(errors[0].objectPath, "Level/Crate");
        // For a field of the object itself this expects an empty component name.
        EXPECT_EQ(errors[0].component, c.component);
        EXPECT_EQ(errors[0].field, c.field);
    }
}

}  // namespace
}  // namespace tf::testing
