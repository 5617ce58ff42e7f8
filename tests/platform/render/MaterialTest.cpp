/*
 * Checks how materials get from JSON into a MeshRenderer's slots and back into JSON. A slot may
 * hold a path, an inline object or null: templates are built through the fixture's content
 * library, the resulting slots are inspected, and TemplateWriter turns the objects back into
 * content values. Materials named by path are shared through MaterialLibrary, which can also tell
 * the path a material came from. The remaining tests cover the wording of errors and loading again
 * after a failure.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/content/JsonText.h"
#include "platform/content/TemplateWriter.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace tf::testing {
namespace {

class MaterialTest : public RenderTest {
protected:
    // The picture is plain text, yet templates naming it still build: reading a material needs the
    // texture file to exist, not to be a valid image.
    MaterialTest() {
        WriteFile("materials/red.json", R"({"name": "Red", "colour": [1, 0, 0]})");
        WriteFile("textures/rock.png", "not really a png");
    }

    // The reference points into the component, so it is good only while the object lives. The
    // object must have a MeshRenderer, as the result of the search is not tested for null.
    static const std::vector<std::shared_ptr<Material>>& Slots(SceneObject& object) {
        return object.FindComponent<MeshRenderer>()->sharedMaterials;
    }

    // On failure the test is marked failed and an empty value comes back, so the caller can go on
    // to its own comparison.
    ContentValue Written(SceneObject& root) {
        auto written = TemplateWriter::Write(root, library.Components(), library.Records());
        EXPECT_TRUE(written.Ok()) << Describe(written.Errors());
        return written.Ok() ? written.Value() : ContentValue();
    }
};

TEST_F(MaterialTest, InlineMaterialReadsItsFields) {
    SceneObject& ground = Build(R"({"name": "Ground", "components": [{"type": "MeshRenderer",
        "sharedMaterials": [{"name": "Rock", "colour": [0.5, 0.25, 0, 0.5],
                             "texture": "textures/rock.png"}, null]}]})");

    const auto& slots = Slots(ground);
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[0]->name, "Rock");
    EXPECT_EQ(slots[0]->colour, (Colour{0.5f, 0.25f, 0.0f, 0.5f}));
    EXPECT_EQ(slots[0]->texture, "textures/rock.png");
    // A null entry keeps its place as an empty slot, so later slots would not move up.
    EXPECT_EQ(slots[1], nullptr);
}

TEST_F(MaterialTest, APathGivesTheSameSharedMaterialEveryTime) {
    const std::string text = R"({"name": "A", "components": [{"type": "MeshRenderer",
        "sharedMaterials": ["materials/red.json", "materials/red.json"]}]})";
    SceneObject& first = Build(text);
    SceneObject& second = Build(text);

    ASSERT_NE(Slots(first)[0], nullptr);
    EXPECT_EQ(Slots(first)[0]->name, "Red");
    // The file gives three numbers, [1, 0, 0]; the missing alpha becomes 1.
    EXPECT_EQ(Slots(first)[0]->colour, (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    // Comparing shared pointers compares identity, so equal fields in two separate materials would
    // not pass here or below.
    EXPECT_EQ(Slots(first)[0], Slots(first)[1]);
    EXPECT_EQ(Slots(first)[0], Slots(second)[0]);
    // Asking the library directly gives the same object as well, so templates and code share one
    // material for each path.
    auto loaded = engine.System<MaterialLibrary>().Load(library, "materials/red.json");
    ASSERT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.Value(), Slots(first)[0]);
}

TEST_F(MaterialTest, WritingBackKeepsTheFormItCameIn) {
    const std::string text = R"({"name": "A", "components": [{"type": "MeshRenderer",
        "sharedMaterials": ["materials/red.json", {"name": "Blue", "colour": [0, 0, 1]}, null]}]})";
    SceneObject& root = Build(text);

    const ContentValue written = Written(root);
    auto expected = JsonText::Parse(text, "expected");
    ASSERT_TRUE(expected.Ok());
    // Parsed values are compared, not text, so spacing does not matter, but a path written out as
    // an object would fail.
    EXPECT_TRUE(written == expected.Value()) << JsonText::Write(written);
}

TEST_F(MaterialTest, ACopyIsIndependentAndWrittenInline) {
    SceneObject& root = Build(R"({"name": "A", "components": [{"type": "MeshRenderer",
        "sharedMaterials": ["materials/red.json"]}]})");
    auto& renderer = *root.FindComponent<MeshRenderer>();
    const std::shared_ptr<Material> original = renderer.sharedMaterials[0];

    // The copy takes the name and colour but not the path. Without a path there is nothing to
    // refer to, so the writer has to put the whole material inline.
    const std::shared_ptr<Material> copy = original->Copy();
    copy->colour = Colour{0.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_NE(copy, original);
    EXPECT_EQ(original->colour, (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(copy->name, "Red");
    EXPECT_FALSE(MaterialLibrary::PathOf(*copy).has_value());

    renderer.sharedMaterials[0] = copy;
    const ContentValue written = Written(root);
    const ContentValue& slot =
        written.Find("components")->Items()[0].Find("sharedMaterials")->Items()[0];
    ASSERT_TRUE(slot.IsObject()) << JsonText::Write(written);
    EXPECT_EQ(slot.Find("name")->AsString(), "Red");
}

TEST_F(MaterialTest, ErrorsNameTheFieldAndTheMaterialFile) {
    WriteFile("materials/bad.json", R"({"name": "Bad", "colour": "green", "shine": 2})");
    // The text stops inside the slot list; each case below adds its slots and the closing
    // brackets.
    const std::string component = R"({"name": "A", "components": [{"type": "MeshRenderer",
        "sharedMaterials": [)";

    const std::string missing = Failure(component + R"("materials/none.json"]}]})");
    EXPECT_NE(missing.find("field \"sharedMaterials[0]\""), std::string::npos) << missing;
    EXPECT_NE(missing.find("materials/none.json"), std::string::npos) << missing;
    EXPECT_NE(missing.find("names no file"), std::string::npos) << missing;

    // The file has two faults, a colour that is a string and an unknown field, and one message
    // must report both, along with the slot and the file.
    const std::string bad = Failure(component + R"("materials/bad.json"]}]})");
    EXPECT_NE(bad.find("field \"sharedMaterials[0]\""), std::string::npos) << bad;
    EXPECT_NE(bad.find("materials/bad.json"), std::string::npos) << bad;
    EXPECT_NE(bad.find("field \"colour\""), std::string::npos) << bad;
    EXPECT_NE(bad.find("unknown field \"shine\""), std::string::npos) << bad;

    // Two slots are wrong, a colour of two numbers and a bare 3. The path in the message goes down
    // to the field in the first and stops at the slot in the second.
    const std::string inlineBad = Failure(component + R"({"colour": [1, 0]}, 3]}]})");
    EXPECT_NE(inlineBad.find("field \"sharedMaterials[0].colour\""), std::string::npos)
        << inlineBad;
    EXPECT_NE(inlineBad.find("field \"sharedMaterials[1]\""), std::string::npos) << inlineBad;

    const std::string texture = Failure(component + R"({"texture": "textures/none.png"}]}]})");
    EXPECT_NE(texture.find("field \"sharedMaterials[0].texture\""), std::string::npos) << texture;

    // Text that ends in the middle of an object is a syntax error, so the message gives the file
    // and the line instead of a field.
    WriteFile("materials/broken.json", "{\"name\": ");
    const std::string broken = Failure(component + R"("materials/broken.json"]}]})");
    EXPECT_NE(broken.find("materials/broken.json"), std::string::npos) << broken;
    EXPECT_NE(broken.find("line 1"), std::string::npos) << broken;
}

TEST_F(MaterialTest, AFileThatFailedIsReadAgainOnceFixed) {
    WriteFile("materials/late.json", R"({"colour": "green"})");
    auto& materials = engine.System<MaterialLibrary>();
    // The failure must not be remembered for this path, or the second Load would fail too although
    // the file has been replaced.
    EXPECT_FALSE(materials.Load(library, "materials/late.json").Ok());
    WriteFile("materials/late.json", R"({"colour": [0, 1, 0]})");
    auto loaded = materials.Load(library, "materials/late.json");
    ASSERT_TRUE(loaded.Ok()) << Describe(loaded.Errors());
    EXPECT_EQ(loaded.Value()->colour, (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(MaterialLibrary::PathOf(*loaded.Value()), "materials/late.json");
}

}  // namespace
}  // namespace tf::testing
