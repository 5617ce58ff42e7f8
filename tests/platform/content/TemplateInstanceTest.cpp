/*
 * Checks templates that contain instances of other templates. The fixture writes a few actor
 * files, and the tests then build or parse levels that place those actors, rename them and
 * override single fields. Much of it concerns where a path starts: one written in an actor
 * resolves inside that actor's own copy, one written in an override resolves from the level's
 * root. The remaining tests cover bad instances, errors inside an actor's file, and templates that
 * lead back to themselves.
 */
#include <gtest/gtest.h>

#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// An actor as levels share it: its references point inside its own tree.
const char* const Walker = R"({
  "name": "Walker", "position": [0, 5, 0],
  "components": [{"type": "Probe", "count": 2, "speed": 1.5, "target": "Body/Head",
                  "buddy": "Body"}],
  "children": [
    {"name": "Body", "components": [{"type": "Probe", "label": "body", "target": "."}],
     "children": [{"name": "Head"}]}
  ]
})";

// The actor files are written anew for every test, since gtest constructs a fresh fixture each
// time. The base class is constructed first, so WriteFile already works in this constructor.
class TemplateInstanceTest : public ContentTest {
protected:
    TemplateInstanceTest() {
        WriteFile("actors/walker.json", Walker);
        // An actor that is itself an instance of another, picking the second of two Probes.
        WriteFile("actors/pair.json", R"({"name": "Pair", "components": [{"type": "Probe"},
            {"type": "Probe", "count": 1}]})");
        // Indices count from 0 among the components of that type. "pair" has Probes with counts 0
        // (the default) and 1, so overriding index 1 with 5 gives 0 and 5.
        WriteFile("actors/twin.json", R"({"name": "Twin", "template": "actors/pair.json",
            "overrides": [{"type": "Probe", "index": 1, "count": 5}]})");
    }
};

TEST_F(TemplateInstanceTest, AnInstanceBuildsTheOtherTemplatePlacedNamedAndOverridden) {
    // Guard uses each feature at once: its own name, its own position, an override without
    // "object", which goes to the instance's root, and one aimed at "Body". Its "buddy" names
    // Other, which stands later in the list, so references can't be resolved until all siblings
    // exist. Twin goes through two files, twin.json and then pair.json.
    SceneObject& level = Build(R"({"name": "Level", "children": [
        {"name": "Guard", "template": "actors/walker.json", "position": [3, 1, 0],
         "overrides": [{"type": "Probe", "count": 7},
                       {"object": "Body", "type": "Probe", "label": "big", "buddy": "Other"}]},
        {"name": "Twin", "template": "actors/twin.json"},
        {"name": "Other", "template": "actors/walker.json"},
        {"name": "Watcher", "components": [{"type": "Probe", "target": "Guard/Body/Head"}]}]})");

    SceneObject* guard = level.FindChild("Guard");
    SceneObject* other = level.FindChild("Other");
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(guard->GetTransform().LocalPosition(), Vec3(3, 1, 0));
    // Left out, the template's own pose stays.
    EXPECT_EQ(other->GetTransform().LocalPosition(), Vec3(0, 5, 0));

    auto* guardProbe = guard->FindComponent<Probe>();
    // An override replaces just the fields it lists: count goes from 2 to 7, while speed keeps the
    // template's 1.5.
    EXPECT_EQ(guardProbe->count, 7);
    EXPECT_FLOAT_EQ(guardProbe->speed, 1.5f);
    // Both walkers were written with the same "Body/Head", yet each must find the head of its own
    // copy.
    EXPECT_EQ(guardProbe->target.Get(), guard->FindChild("Body/Head"));
    EXPECT_EQ(other->FindComponent<Probe>()->count, 2);
    EXPECT_EQ(other->FindComponent<Probe>()->target.Get(), other->FindChild("Body/Head"));

    auto* body = guard->FindChild("Body")->FindComponent<Probe>();
    EXPECT_EQ(body->label, "big");
    // "." inside the actor is the actor's root, whatever the instance is called.
    EXPECT_EQ(body->target.Get(), guard);
    // A reference written in an override is a path from the level's root.
    EXPECT_EQ(body->buddy.Get(), other->FindComponent<Probe>());
    // Components come back in the order the template lists them, which is the order the override's
    // index refers to.
    auto twins = level.FindChild("Twin")->FindComponents<Probe>();
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0]->count, 0);
    EXPECT_EQ(twins[1]->count, 5);
    // The level can reach into an instance.
    EXPECT_EQ(level.FindChild("Watcher")->FindComponent<Probe>()->target.Get(),
              guard->FindChild("Body/Head"));
}

TEST_F(TemplateInstanceTest, EveryInstanceWakesAfterTheWholeLevelIsBuilt) {
    // Empties the list of anything woken earlier, so that front() is the first Probe of this
    // level.
    Awakened().clear();
    Build(R"({"name": "Level", "children": [
        {"name": "Guard", "template": "actors/walker.json", "overrides": [{"type": "Probe",
         "count": 9}]}]})");

    ASSERT_FALSE(Awakened().empty());
    // The override was already in place when the instance woke.
    EXPECT_EQ(Awakened().front().count, 9);
    // The target is the head, two levels below the Probe that wakes first. It can be present only
    // if the tree under the instance was finished before anything woke.
    EXPECT_TRUE(Awakened().front().targetPresent);
}

// One bad level and the place its first error must name. The error's parts are kept apart, unlike
// a whole ContentError, because the file differs between rows and the component is not compared.
struct BadInstance {
    const char* name;
    const char* document;
    // The level's own "test.json", except where the template can't be found: then it is the path
    // of that template, with object and field left empty.
    const char* file;
    const char* object;
    // Counts from the instance entry, so "overrides[0].count" is the field as written in the level
    // and not the field's place in the actor.
    const char* field;
    const char* message;
};

// Faults in the entry itself, such as an unknown object or component, are reported on the
// instance, "L/G". A value of the wrong type is reported on the object that would receive it,
// "L/G/Body". In "no such second one" the walker's root has a single Probe, number 0, so index 1
// finds nothing.
const BadInstance BadInstances[] = {
    {"missing template",
     R"({"name": "L", "children": [{"name": "G", "template": "actors/no.json"}]})",
     "actors/no.json", "", "", "template path names no file in the content folder"},
    {"not a path", R"({"name": "L", "children": [{"name": "G", "template": 3}]})", "test.json",
     "L/G", "template", "expected a template path, got a whole number (3)"},
    {"unknown key", R"({"name": "L", "children": [{"name": "G", "template": "actors/walker.json",
       "components": []}]})",
     "test.json", "L/G", "components", "unknown field \"components\""},
    {"unknown object", R"({"name": "L", "children": [{"name": "G", "template": "actors/walker.json",
       "overrides": [{"object": "Legs", "type": "Probe"}]}]})",
     "test.json", "L/G", "overrides[0].object", "the instance has no object at path \"Legs\""},
    {"component not there", R"({"name": "L", "children": [{"name": "G",
       "template": "actors/walker.json", "overrides": [{"object": "Body/Head", "type": "Probe"}]}]})",
     "test.json", "L/G", "overrides[0].type", "object \"Body/Head\" of the instance has no Probe"},
    {"no such second one", R"({"name": "L", "children": [{"name": "G",
       "template": "actors/walker.json", "overrides": [{"type": "Probe", "index": 1}]}]})",
     "test.json", "L/G", "overrides[0].type", "object \".\" of the instance has no Probe number 1"},
    {"unknown field", R"({"name": "L", "children": [{"name": "G", "template": "actors/walker.json",
       "overrides": [{"type": "Probe", "cont": 1}]}]})",
     "test.json", "L/G", "overrides[0].cont", "unknown field \"cont\""},
    {"wrong value", R"({"name": "L", "children": [{"name": "G", "template": "actors/walker.json",
       "overrides": [{"object": "Body", "type": "Probe", "count": "x"}]}]})",
     "test.json", "L/G/Body", "overrides[0].count",
     "expected a whole number, got a string (\"x\")"},
};

TEST_F(TemplateInstanceTest, ABadInstanceIsAnErrorNamingItsPlaceAndBuildsNothing) {
    for (const BadInstance& bad : BadInstances) {
        SCOPED_TRACE(bad.name);
        auto parsed = Parse(bad.document);

        ASSERT_FALSE(parsed.Ok());
        // Compares just the first error and doesn't limit how many follow.
        const ContentError& error = parsed.Errors()[0];
        EXPECT_EQ(error.file, bad.file);
        EXPECT_EQ(error.objectPath, bad.object);
        EXPECT_EQ(error.field, bad.field);
        EXPECT_EQ(error.message, bad.message);
    }
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(TemplateInstanceTest, AnErrorInsideTheActorNamesTheActorsFile) {
    // The path is looked up in the actor's own tree, so it is broken wherever the actor is placed.
    // The blame therefore goes to the actor's file and not to the level that uses it.
    WriteFile("actors/broken.json", R"({"name": "B", "components": [{"type": "Probe",
        "target": "Gone"}]})");

    auto parsed = Parse(R"({"name": "L", "children": [{"name": "G",
        "template": "actors/broken.json"}]})");

    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Errors()[0].file, "actors/broken.json");
    EXPECT_EQ(parsed.Errors()[0].message, "no object at path \"Gone\"");
}

TEST_F(TemplateInstanceTest, TemplatesThatInstanceEachOtherFailInsteadOfRecursing) {
    // Two shapes of a cycle: a leads to b and b back to a, while self leads straight to itself.
    // Without a check for templates already being loaded, either would recurse without end.
    WriteFile("actors/a.json", R"({"name": "A", "children": [{"name": "B",
        "template": "actors/b.json"}]})");
    WriteFile("actors/b.json", R"({"name": "B", "children": [{"name": "A",
        "template": "actors/a.json"}]})");
    WriteFile("actors/self.json", R"({"name": "S", "children": [{"name": "S",
        "template": "actors/self.json"}]})");

    for (const char* path : {"actors/a.json", "actors/self.json"}) {
        auto loaded = library.LoadTemplate(path);
        ASSERT_FALSE(loaded.Ok()) << path;
        bool named = false;
        // Looks through all the errors, so it doesn't matter at which position the cycle is
        // reported.
        for (const ContentError& error : loaded.Errors()) {
            named = named || error.message.find("instantiates itself") != std::string::npos;
        }
        EXPECT_TRUE(named) << path << ": " << loaded.Errors()[0].message;
    }
}

}  // namespace
}  // namespace tf::testing
