/*
 * Checks the good path of templates: parsing, instantiating, waking, loading scenes, and writing a
 * live tree back to JSON. One level document that uses many kinds of field serves several of the
 * tests. They build it and compare positions, references and flags with what the document says, or
 * write it out and expect the same JSON. The others use small files of their own for parents,
 * scene changes and failures that must leave the current scene alone.
 */
#include <gtest/gtest.h>

#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// Written in the writer's own form (defaults left out) so that it must come back unchanged.
const char* const Level = R"({
  "name": "Level",
  "layer": 2,
  "position": [1.5, -2, 0],
  "components": [
    {"type": "Probe", "count": 4, "target": "Body/Head", "buddy": "Body",
     "anything": {"path": "Body", "component": "Probe"},
     "path": [{"point": [1, 2, 3], "marker": "."}, {"wait": 0.25}],
     "steps": [{"type": "Jump", "height": 2}, {"type": "Say", "delay": 1, "line": "hi"}],
     "clicked": [{"target": "Button", "method": "Hit"}]}
  ],
  "children": [
    {"name": "Body", "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "components": [{"type": "Probe", "label": "body", "target": "."}],
     "children": [{"name": "Head", "active": false}]},
    {"name": "Button", "components": [{"type": "Counter", "tag": "button"}]}
  ]
})";

TEST_F(ContentTest, WritingAnInstantiatedTemplateGivesBackTheSameJson) {
    SceneObject& level = Build(Level);

    // The live references have to become paths again, counted from the written root: "." for the
    // root itself, "Body/Head" for the head.
    auto written = TemplateWriter::Write(level, library.Components(), library.Records());

    ASSERT_TRUE(written.Ok()) << Describe(written.Errors());
    // Compares parsed JSON values, so the line breaks and indentation of the literal don't count.
    // The written text appears only when the check fails.
    EXPECT_TRUE(written.Value() == Json(Level)) << JsonText::Write(written.Value());
}

TEST_F(ContentTest, EachInstantiationBuildsItsOwnTree) {
    auto parsed = Parse(Level);
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());

    // One parsed template is instantiated twice, so building must not use it up or tie it to the
    // first tree.
    SceneObject* first = parsed.Value()->Instantiate().Value();
    SceneObject* second = parsed.Value()->Instantiate().Value();

    ASSERT_NE(first, second);
    Probe* firstProbe = first->FindComponent<Probe>();
    Probe* secondProbe = second->FindComponent<Probe>();
    EXPECT_EQ(firstProbe->target.Get(), first->FindChild("Body/Head"));
    EXPECT_EQ(secondProbe->target.Get(), second->FindChild("Body/Head"));
    firstProbe->count = 99;
    EXPECT_EQ(secondProbe->count, 4);
    // With the first tree gone, a reference in the second that had pointed into the first would
    // now be absent.
    GetScene().DestroyImmediate(*first);
    EXPECT_TRUE(secondProbe->buddy.Present());
}

// Covers the kinds of reference the level uses: to an object, to a component, the "anything" form
// that names its component, and one inside a nested record. "." stands for the root, even when
// written on a child such as Body.
TEST_F(ContentTest, ReferencesPointIntoTheirOwnCopyAndGoAbsentWithTheirTarget) {
    SceneObject& level = Build(Level);
    SceneObject* body = level.FindChild("Body");
    auto* probe = level.FindComponent<Probe>();

    EXPECT_EQ(probe->target.Get(), level.FindChild("Body/Head"));
    EXPECT_EQ(probe->buddy.Get(), body->FindComponent<Probe>());
    EXPECT_EQ(probe->anything.Get(), body->FindComponent<Probe>());
    EXPECT_EQ(probe->path[0].marker.Get(), &level);
    EXPECT_EQ(body->FindComponent<Probe>()->target.Get(), &level);

    // No frame is stepped after this, so the references must report their target as absent at
    // once. "target" points at Head, which goes because its parent goes; the marker points at the
    // root, which stays.
    GetScene().Destroy(*body);

    EXPECT_FALSE(probe->target.Present());
    EXPECT_FALSE(probe->buddy.Present());
    EXPECT_FALSE(probe->anything.Present());
    EXPECT_TRUE(probe->path[0].marker.Present());
}

TEST_F(ContentTest, EveryAwakeSeesTheReferencesAlreadySet) {
    Build(Level);

    // The level holds two Probes, one on the root and one on Body. The root's is first,
    // recognisable by its count of 4, and it alone has a "buddy", so that flag is checked for it
    // alone.
    ASSERT_EQ(Awakened().size(), 2u);
    for (const AwakeRecord& record : Awakened()) {
        EXPECT_TRUE(record.targetPresent) << record.object;
    }
    EXPECT_TRUE(Awakened()[0].buddyPresent);
    EXPECT_EQ(Awakened()[0].count, 4);
}

TEST_F(ContentTest, ObjectsTakeTheirPoseLayerAndActiveFlag) {
    SceneObject& level = Build(Level);
    SceneObject* body = level.FindChild("Body");

    EXPECT_EQ(level.Layer(), 2);
    EXPECT_EQ(level.GetTransform().LocalPosition(), Vec3(1.5f, -2.0f, 0.0f));
    // The angle gets a tolerance because reading it back as Euler angles may involve rounding.
    // Position and scale are compared exactly; their values are exact in a float.
    EXPECT_NEAR(body->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(body->GetTransform().LocalScale(), Vec3(2.0f, 2.0f, 1.0f));
    // Head is inactive, yet FindChild still has to find it.
    EXPECT_FALSE(level.FindChild("Body/Head")->ActiveSelf());
}

TEST_F(ContentTest, InstantiateTakesAParentAndAWorldPosition) {
    SceneObject& holder = Create("Holder");
    // An offset parent tells world from local coordinates: (3, 4, 0) taken as local would end up
    // at x = 13.
    holder.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    WriteFile("levels/small.json", R"({"name": "Small", "position": [1, 1, 0]})");

    auto placed = library.Instantiate("levels/small.json", &holder, Vec3(3.0f, 4.0f, 0.0f));
    auto kept = library.Instantiate("levels/small.json", &holder);

    ASSERT_TRUE(placed.Ok()) << Describe(placed.Errors());
    EXPECT_EQ(placed.Value()->Parent(), &holder);
    EXPECT_EQ(placed.Value()->GetTransform().Position(), Vec3(3.0f, 4.0f, 0.0f));
    // Without a position the template's own pose counts as local to the parent: 10 + 1 = 11 on x
    // and 0 + 1 = 1 on y.
    EXPECT_EQ(kept.Value()->GetTransform().Position(), Vec3(11.0f, 1.0f, 0.0f));
}

TEST_F(ContentTest, TemplateReferencesLoadLazilyAndInstantiate) {
    WriteFile("levels/one.json", R"({"name": "One", "components": [{"type": "Counter"}]})");
    SceneObject& root = Build(R"({"name": "Root", "components": [
        {"type": "Probe", "spawn": "levels/one.json"}]})");
    // Refers to the field inside the Probe, so the root has to outlive it.
    const TemplateRef& spawn = root.FindComponent<Probe>()->spawn;

    auto copy = spawn.Instantiate(&root);

    ASSERT_TRUE(copy.Ok()) << Describe(copy.Errors());
    EXPECT_EQ(copy.Value()->Name(), "One");
    EXPECT_NE(copy.Value()->FindComponent<Counter>(), nullptr);
    // The reference and the library must give the same loaded template for the same path.
    EXPECT_EQ(spawn.Load().Value(), library.LoadTemplate("levels/one.json").Value());
}

TEST_F(ContentTest, LoadingASceneReplacesAllButTheObjectsKeptAcrossLoads) {
    WriteFile("scenes/a.json", R"({"name": "SceneA", "children": [{"name": "Camera"}]})");
    WriteFile("scenes/b.json", R"({"name": "SceneB"})");
    // Static, because a lambda without captures can't reach an ordinary local variable.
    static int startups = 0;
    Engine::AddStartupHook([](Engine&) { ++startups; });
    SceneObject& kept = Create("Helpers");
    kept.KeepAcrossLoads();
    ASSERT_TRUE(library.LoadScene("scenes/a.json").Ok());
    // The hook must have run by the end of the first load and not again for the second, so the
    // count is noted between the two.
    const int startupsAfterFirstLoad = startups;

    auto loaded = library.LoadScene("scenes/b.json");

    ASSERT_TRUE(loaded.Ok()) << Describe(loaded.Errors());
    std::vector<std::string> roots;
    for (SceneObject* root : GetScene().Roots()) {
        roots.push_back(root->Name());
    }
    // SceneA is gone together with its camera, while the kept object stays and comes before the
    // new scene's root.
    EXPECT_EQ(roots, (std::vector<std::string>{"Helpers", "SceneB"}));
    EXPECT_GE(startupsAfterFirstLoad, 1);
    EXPECT_EQ(startups, startupsAfterFirstLoad);
}

TEST_F(ContentTest, ABadSceneLeavesTheCurrentSceneAlone) {
    WriteFile("scenes/a.json", R"({"name": "SceneA"})");
    // The file exists and is valid JSON, so it fails on its content. That has to be found out
    // before the current scene is taken down.
    WriteFile("scenes/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
    ASSERT_TRUE(library.LoadScene("scenes/a.json").Ok());

    auto loaded = library.LoadScene("scenes/bad.json");

    EXPECT_FALSE(loaded.Ok());
    ASSERT_EQ(GetScene().Roots().size(), 1u);
    EXPECT_EQ(GetScene().Roots()[0]->Name(), "SceneA");
}

TEST_F(ContentTest, AReferenceLeavingTheWrittenTreeIsAnError) {
    SceneObject& outside = Create("Outside");
    SceneObject& root = Build(R"({"name": "Root", "components": [{"type": "Probe"}]})");
    // Outside is a separate root, so no path from Root can describe it. The writer must report the
    // field instead of leaving the reference out.
    root.FindComponent<Probe>()->target = Ref<SceneObject>(outside);

    auto written = TemplateWriter::Write(root, library.Components(), library.Records());

    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Errors()[0].objectPath, "Root");
    EXPECT_EQ(written.Errors()[0].component, "Probe");
    EXPECT_EQ(written.Errors()[0].field, "target");
}

}  // namespace
}  // namespace tf::testing
