/*
 * Checks the JSON form of the field types that Probe has, in both directions. For reading, each
 * entry in a table of cases supplies some Probe members and a check; the test puts the members
 * into a fixed small tree, builds it and runs the check on the result. For writing, one template
 * that sets many fields at once is built, written out again and compared with its own text. Both
 * tests first create the template and the asset file that the reference fields name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// One way of writing a field in JSON, together with the check of what it must turn into.
struct FieldCase {
    const char* name;
    const char* fields;  // members of a Probe component
    // Gets the root's Probe and the root itself, so that reference cases can look up the object
    // they expect.
    std::function<void(const Probe&, const SceneObject&)> check;
};

// The tolerance absorbs float rounding but is far below one step of an 8-bit channel, 1/255 or
// about 0.004, so a hex digit that is off by one still fails.
void ExpectColour(const Colour& colour, float r, float g, float b, float a) {
    EXPECT_NEAR(colour.r, r, 1e-6f);
    EXPECT_NEAR(colour.g, g, 1e-6f);
    EXPECT_NEAR(colour.b, b, 1e-6f);
    EXPECT_NEAR(colour.a, a, 1e-6f);
}

// Paths in these cases refer to the tree made by the test below: the root with a Probe, its child
// A with a Probe, and A's child B with a Counter.
const FieldCase Cases[] = {
    {"bool", R"("flag": true)", [](const Probe& p, const SceneObject&) { EXPECT_TRUE(p.flag); }},
    {"int", R"("count": -7)", [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.count, -7); }},
    {"float from a whole number", R"("speed": 3)",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.speed, 3.0f); }},
    {"float", R"("speed": 0.1)",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.speed, 0.1f); }},
    {"string", R"("label": "héllo")",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.label, "héllo"); }},
    {"enum by name", R"("mood": "Angry")",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.mood, Mood::Angry); }},
    {"Vec2", R"("size": [2, 0.5])",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.size, Vec2(2.0f, 0.5f)); }},
    {"Vec3", R"("offset": [1, -2, 3.5])",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.offset, Vec3(1.0f, -2.0f, 3.5f)); }},
    {"rotation from Euler degrees", R"("turn": [0, 0, 90])",
     [](const Probe& p, const SceneObject&) {
         // A turn of 90 degrees about z takes the x axis to the y axis. Comparing the turned
         // vector avoids relying on the quaternion's sign, as q and -q are the same rotation.
         const Vec3 turned = p.turn * Vec3(1.0f, 0.0f, 0.0f);
         EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
         EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
     }},
    {"colour rgb", R"("tint": [1, 0.5, 0])",
     [](const Probe& p, const SceneObject&) { ExpectColour(p.tint, 1.0f, 0.5f, 0.0f, 1.0f); }},
    {"colour rgba", R"("tint": [0, 0, 1, 0.25])",
     [](const Probe& p, const SceneObject&) { ExpectColour(p.tint, 0.0f, 0.0f, 1.0f, 0.25f); }},
    {"colour hex", R"("tint": "#ff8000")",
     [](const Probe& p, const SceneObject&) {
         // The hex byte 80 is 128, so green becomes 128/255, about 0.502, and not exactly one
         // half. With no alpha digits the alpha is 1.
         ExpectColour(p.tint, 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
     }},
    {"colour hex with alpha", R"("tint": "#00000080")",
     [](const Probe& p, const SceneObject&) {
         ExpectColour(p.tint, 0.0f, 0.0f, 0.0f, 128.0f / 255.0f);
     }},
    {"response curve", R"("curve": {"keys": [[1, 10, 0, 0], [0, 0, 2, "inf"], [2, 5]]})",
     [](const Probe& p, const SceneObject&) {
         // A key is time, value, in tangent and out tangent, and the last two may be left out. The
         // keys are listed at times 1, 0, 2 and come back as 0, 1, 2, so Keys()[0] is the second
         // one in the text.
         ASSERT_EQ(p.curve.Keys().size(), 3u);
         EXPECT_EQ(p.curve.Keys()[0].time, 0.0f);  // sorted by time
         EXPECT_EQ(p.curve.Keys()[0].inTangent, 2.0f);
         EXPECT_TRUE(std::isinf(p.curve.Keys()[0].outTangent));
         EXPECT_EQ(p.curve.Keys()[2].value, 5.0f);
         // Time 1 falls exactly on a key, so its value 10 is expected in spite of the infinite
         // tangent just before it.
         EXPECT_EQ(p.curve.Evaluate(1.0f), 10.0f);
     }},
    {"colour gradient",
     R"("gradient": {"colours": [[0, 1, 0, 0], [1, 0, 0, 1]], "alphas": [[0, 1], [1, 0]],
                     "mode": "fixed"})",
     [](const Probe& p, const SceneObject&) {
         ASSERT_EQ(p.gradient.ColourKeys().size(), 2u);
         ASSERT_EQ(p.gradient.AlphaKeys().size(), 2u);
         EXPECT_EQ(p.gradient.Mode(), GradientMode::Fixed);
         // A colour key is a time followed by red, green and blue, so [1, 0, 0, 1] means blue at
         // time 1. Alpha has its own keys of time and alpha.
         ExpectColour(p.gradient.ColourKeys()[1].colour, 0.0f, 0.0f, 1.0f, 1.0f);
         EXPECT_EQ(p.gradient.AlphaKeys()[1].alpha, 0.0f);
     }},
    {"object reference to the root", R"("target": ".")",
     [](const Probe& p, const SceneObject& root) { EXPECT_EQ(p.target.Get(), &root); }},
    {"object reference to the root as an empty path", R"("target": "")",
     [](const Probe& p, const SceneObject& root) { EXPECT_EQ(p.target.Get(), &root); }},
    {"object reference to a descendant", R"("target": "A/B")",
     [](const Probe& p, const SceneObject& root) {
         EXPECT_EQ(p.target.Get(), root.FindChild("A/B"));
     }},
    {"no reference", R"("target": null)",
     [](const Probe& p, const SceneObject&) { EXPECT_FALSE(p.target.Present()); }},
    {"component reference by field type", R"("buddy": "A")",
     [](const Probe& p, const SceneObject& root) {
         // The path names only the object; the field's type Ref<Probe> decides which of its
         // components is meant.
         EXPECT_EQ(p.buddy.Get(), root.FindChild("A")->FindComponent<Probe>());
     }},
    {"any object reference to an object", R"("anything": "A/B")",
     [](const Probe& p, const SceneObject& root) {
         EXPECT_EQ(p.anything.Get(), root.FindChild("A/B"));
     }},
    {"any object reference to a component",
     R"("anything": {"path": "A/B", "component": "Counter"})",
     [](const Probe& p, const SceneObject& root) {
         // Ref<EngineObject> says nothing about which component is wanted, so the long form with
         // "component" is needed; a bare path gives the object itself.
         EXPECT_EQ(p.anything.Get(), root.FindChild("A/B")->FindComponent<Counter>());
     }},
    {"template reference", R"("spawn": "levels/one.json")",
     [](const Probe& p, const SceneObject&) { EXPECT_EQ(p.spawn.Path(), "levels/one.json"); }},
    {"asset reference", R"("texture": "art/ground.png")",
     [](const Probe& p, const SceneObject&) {
         EXPECT_EQ(p.texture.Path(), "art/ground.png");
         // The reference must resolve to the file in the content folder, but its bytes aren't
         // decoded, so any text will do as the picture.
         EXPECT_TRUE(std::filesystem::is_regular_file(p.texture.FullPath()));
     }},
    {"array of ints", R"("counts": [3, 1, 2])",
     [](const Probe& p, const SceneObject&) {
         EXPECT_EQ(p.counts, (std::vector<int>{3, 1, 2}));
     }},
    {"array of records with references", R"("path": [{"point": [1, 2, 3]}, {"marker": "A"}])",
     [](const Probe& p, const SceneObject& root) {
         ASSERT_EQ(p.path.size(), 2u);
         EXPECT_EQ(p.path[0].point, Vec3(1.0f, 2.0f, 3.0f));
         // The first record gives no "wait", so it keeps the default from the struct. References
         // inside records are bound like those directly on the component.
         EXPECT_EQ(p.path[0].wait, 0.0f);
         EXPECT_EQ(p.path[1].marker.Get(), root.FindChild("A"));
     }},
    {"polymorphic records", R"("steps": [{"type": "Say", "line": "go", "delay": 2}, null])",
     [](const Probe& p, const SceneObject&) {
         ASSERT_EQ(p.steps.size(), 2u);
         // The cast shows that "type" picked the derived record, and works because Step has a
         // virtual destructor. The null entry below keeps its place in the list as an empty
         // pointer.
         const auto* say = dynamic_cast<const Say*>(p.steps[0].get());
         ASSERT_NE(say, nullptr);
         EXPECT_EQ(say->line, "go");
         EXPECT_EQ(say->delay, 2.0f);
         EXPECT_EQ(p.steps[1], nullptr);
     }},
    {"absent fields keep their defaults", R"("label": "x")",
     [](const Probe& p, const SceneObject&) {
         EXPECT_EQ(p.count, 0);
         EXPECT_EQ(p.tint, Colour{});
     }},
};

TEST_F(ContentTest, EveryFieldTypeReadsFromItsContentForm) {
    WriteFile("levels/one.json", R"({"name": "One"})");
    WriteFile("art/ground.png", "not really a picture");
    for (const FieldCase& c : Cases) {
        // Names the case in any failure message. An ASSERT that fails inside a check leaves just
        // that lambda, so the later cases still run.
        SCOPED_TRACE(c.name);
        const std::string text =
            std::string(R"({"name": "Root", "components": [{"type": "Probe", )") + c.fields +
            R"(}], "children": [{"name": "A", "components": [
                {"type": "Probe"}], "children": [{"name": "B", "components": [
                {"type": "Counter"}]}]}]})";
        // The scene keeps the roots of earlier cases, all with the same names, so the checks also
        // show that paths are resolved within the object's own tree.
        SceneObject& root = Build(text);
        c.check(*root.FindComponent<Probe>(), root);
    }
}

TEST_F(ContentTest, EveryFieldTypeWritesBackToTheFormItWasReadFrom) {
    WriteFile("levels/one.json", R"({"name": "One"})");
    WriteFile("art/ground.png", "not really a picture");
    // The text is already in the form the writer produces: curve keys sorted by time with all four
    // numbers, and the colour as an array, not hex. Fields at their defaults are left out, which
    // is why the Probe on A and the Jump have nothing but a type. The infinite tangent is the
    // string "inf", as JSON has no such number.
    const char* const text = R"({"name": "Root", "components": [{"type": "Probe",
        "flag": true, "count": -7, "speed": 0.1, "label": "x", "mood": "Angry", "size": [2, 0.5],
        "offset": [1, -2, 3.5], "turn": [10, 20, 30], "tint": [1, 0.5, 0, 0.25],
        "curve": {"keys": [[0, 0, 2, "inf"], [1, 10, 0, 0]]},
        "gradient": {"colours": [[0, 1, 0, 0]], "alphas": [[1, 0.5]], "mode": "fixed"},
        "target": "A", "buddy": "A", "anything": {"path": "A/B", "component": "Counter"},
        "spawn": "levels/one.json", "texture": "art/ground.png", "counts": [3, 1],
        "path": [{"wait": 1}], "steps": [{"type": "Jump"}],
        "clicked": [{"target": "A/B", "component": "Counter", "method": "Hit"}]}],
        "children": [{"name": "A", "components": [{"type": "Probe"}],
                      "children": [{"name": "B", "components": [{"type": "Counter"}]}]}]})";
    SceneObject& root = Build(text);

    auto written = TemplateWriter::Write(root, library.Components(), library.Records());

    ASSERT_TRUE(written.Ok()) << Describe(written.Errors());
    // Values are compared, not text, so spacing doesn't matter. Two fields are delicate: turn must
    // come back from a quaternion as the same degrees, and 0.1 has been through a float, which
    // widens to about 0.1000000015.
    EXPECT_TRUE(written.Value() == Json(text)) << JsonText::Write(written.Value());
}

}  // namespace
}  // namespace tf::testing
