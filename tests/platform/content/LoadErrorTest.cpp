/*
 * Checks how template loading fails: which place and message an error carries, and that a failed
 * load leaves the scene untouched. A table of faulty documents goes through one loop that compares
 * each resulting error, and separate tests cover what the table can't express, such as error
 * order, links on disk and very deep nesting. Some faults show while parsing, others only on
 * instantiation, when a file has vanished or a constructor throws. For the second kind the tests
 * also look at the scene's roots and at the fixture's list of woken components, since part of the
 * tree could already have been built.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// Its constructor throws while `Fail` is set, as a component with a broken default might.
class Fragile : public Behaviour {
public:
    // Shared by every Fragile in the process, so a test that sets it has to clear it before it can
    // return, or later constructions would throw too.
    static inline bool Fail = false;
    Fragile() {
        if (Fail) {
            // This text reaches the caller as the tail of the reported error, after "building
            // failed: ".
            throw std::runtime_error("no memory for the mesh");
        }
    }
};

// One row of the table: `name` labels a failure in the test output, `document` is the JSON handed
// to Parse, and `expected` is compared with the reported error as a whole.
struct BadCase {
    const char* name;
    const char* document;
    ContentError expected;  // file is always "test.json"
};

// Fills in the file name that the rows share. The order is object path, component, field, message;
// an empty component means the error belongs to the object itself or to a component whose type
// could not be determined.
ContentError Where(std::string object, std::string component, std::string field,
                   std::string message) {
    return ContentError{"test.json", std::move(object), std::move(component), std::move(field),
                        std::move(message)};
}

// Each document holds exactly one fault, because the loop insists on exactly one error. Object
// paths are joined from names, with an index where the name is unusable: "Root/children[0]".
// Fields nest the same way: "path[1].marker" is the marker of the second record. Messages shorten
// long values. Ten times "fast" with nine spaces makes 49 bytes, of which the first 40 are quoted,
// followed by the full size; an object with four members lists three keys and then "...". A new
// row needs the message word for word.
const BadCase Cases[] = {
    {"unknown component type", R"({"name": "Root", "components": [{"type": "Nope"}]})",
     Where("Root", "", "components[0]", "unknown component type \"Nope\"")},
    {"component without a type", R"({"name": "Root", "components": [{"speed": 1}]})",
     Where("Root", "", "components[0]", "a component needs a \"type\" string")},
    {"unknown field", R"({"name": "Root", "components": [{"type": "Probe", "sped": 1}]})",
     Where("Root", "Probe", "sped", "unknown field \"sped\"")},
    {"unknown object key", R"({"name": "Root", "postion": [0, 0, 0]})",
     Where("Root", "", "postion", "unknown field \"postion\"")},
    {"object without a name", R"({"name": "Root", "children": [{"layer": 1}]})",
     Where("Root/children[0]", "", "name", "an object needs a \"name\": a string without '/'")},
    {"wrong value type", R"({"name": "Root", "components": [{"type": "Probe", "speed": "fast"}]})",
     Where("Root", "Probe", "speed", "expected a number, got a string (\"fast\")")},
    {"fraction for an int", R"({"name": "Root", "components": [{"type": "Probe", "count": 1.5}]})",
     Where("Root", "Probe", "count", "expected a whole number, got a number (1.5)")},
    {"int out of range",
     R"({"name": "Root", "components": [{"type": "Probe", "count": 3000000000}]})",
     Where("Root", "Probe", "count", "number 3000000000 does not fit an int")},
    {"short vector", R"({"name": "Root", "components": [{"type": "Probe", "offset": [1, 2]}]})",
     Where("Root", "Probe", "offset", "expected an array of 3 numbers, got 2")},
    {"colour channel out of range",
     R"({"name": "Root", "components": [{"type": "Probe", "tint": [2, 0, 0]}]})",
     Where("Root", "Probe", "tint", "colour channel 2 is outside 0..1")},
    {"malformed hex colour",
     R"({"name": "Root", "components": [{"type": "Probe", "tint": "#12"}]})",
     Where("Root", "Probe", "tint", "malformed colour \"#12\" (expected #rrggbb or #rrggbbaa)")},
    {"layer out of range", R"({"name": "Root", "children": [{"name": "Body", "layer": 40}]})",
     Where("Root/Body", "", "layer", "layer 40 is outside 0..31")},
    {"bad enum name", R"({"name": "Root", "components": [{"type": "Probe", "mood": "Sleepy"}]})",
     Where("Root", "Probe", "mood", "unknown name \"Sleepy\" (expected one of Calm, Angry)")},
    {"broken reference path",
     R"({"name": "Root", "components": [{"type": "Probe", "target": "Body/Hed"}],
         "children": [{"name": "Body", "children": [{"name": "Head"}]}]})",
     Where("Root", "Probe", "target", "no object at path \"Body/Hed\"")},
    {"malformed reference path",
     R"({"name": "Root", "components": [{"type": "Probe", "target": "Body//Head"}]})",
     Where("Root", "Probe", "target", "malformed path \"Body//Head\"")},
    {"reference to a component that is not there",
     R"({"name": "Root", "components": [{"type": "Probe", "buddy": "Body"}],
         "children": [{"name": "Body", "components": [{"type": "Counter"}]}]})",
     Where("Root", "Probe", "buddy",
           "object \"Body\" has no component of the field's type (Probe)")},
    {"reference in a nested record",
     R"({"name": "Root", "components": [{"type": "Probe", "path": [{}, {"marker": "Nope"}]}]})",
     Where("Root", "Probe", "path[1].marker", "no object at path \"Nope\"")},
    {"wrong value in a nested record",
     R"({"name": "Root", "components": [{"type": "Probe", "path": [{"wait": "x"}]}]})",
     Where("Root", "Probe", "path[0].wait", "expected a number, got a string (\"x\")")},
    {"unknown record type",
     R"({"name": "Root", "components": [{"type": "Probe", "steps": [{"type": "Fly"}]}]})",
     Where("Root", "Probe", "steps[0]", "unknown record type \"Fly\" (expected one of Jump, Say)")},
    {"unknown method",
     R"({"name": "Root", "components": [{"type": "Probe",
         "clicked": [{"target": ".", "method": "Nope"}]}]})",
     Where("Root", "Probe", "clicked[0]", "no method \"Nope\" on object \".\"")},
    {"listener naming a component that is not there",
     R"({"name": "Root", "components": [{"type": "Probe",
         "clicked": [{"target": ".", "component": "Counter", "method": "Hit"}]}]})",
     Where("Root", "Probe", "clicked[0]", "object \".\" has no Counter")},
    {"asset path leaving the content folder",
     R"({"name": "Root", "components": [{"type": "Probe", "texture": "art/../../secret.txt"}]})",
     Where("Root", "Probe", "texture",
           "asset path \"art/../../secret.txt\" leaves the content folder")},
    {"absolute asset path",
     R"({"name": "Root", "components": [{"type": "Probe", "texture": "/etc/passwd"}]})",
     Where("Root", "Probe", "texture",
           "asset path \"/etc/passwd\" is not relative to the content folder")},
    {"missing asset",
     R"({"name": "Root", "components": [{"type": "Probe", "texture": "art/none.png"}]})",
     Where("Root", "Probe", "texture",
           "asset path \"art/none.png\" names no file in the content folder")},
    {"missing template",
     R"({"name": "Root", "components": [{"type": "Probe", "spawn": "levels/none.json"}]})",
     Where("Root", "Probe", "spawn",
           "template path \"levels/none.json\" names no file in the content folder")},
    {"repeated key", R"({"name": "Root", "layer": 1, "layer": 2})",
     ContentError{"test.json", "", "", "",
                  "malformed JSON: key \"layer\" appears twice in one object"}},
    {"reference to a base class that is not there",
     R"({"name": "Root", "components": [{"type": "Probe", "helper": "Body"}],
         "children": [{"name": "Body"}]})",
     Where("Root", "Probe", "helper",
           "object \"Body\" has no component of the field's type "
           "(one of Probe, Counter, Panel, WinPanel)")},
    {"name that is no string", R"({"name": "Root", "children": [{"name": 5}]})",
     Where("Root/children[0]", "", "name",
           "an object needs a \"name\": a string without '/', got a whole number (5)")},
    {"type that is no string", R"({"name": "Root", "components": [{"type": ["Probe"]}]})",
     Where("Root", "", "components[0]",
           "a component needs a \"type\" string, got an array of 1 item")},
    {"long string for a number",
     R"({"name": "Root", "components": [{"type": "Probe",
         "speed": "fast fast fast fast fast fast fast fast fast fast"}]})",
     Where("Root", "Probe", "speed",
           "expected a number, got a string (\"fast fast fast fast fast fast fast fast \"... "
           "(49 bytes))")},
    {"object for a vector", R"({"name": "Root", "position": {"x": 1, "y": 2, "z": 3, "w": 4}})",
     Where("Root", "", "position",
           "expected an array of 3 numbers, got an object with 4 members (\"x\", \"y\", "
           "\"z\", ...)")},
    {"bool for a colour", R"({"name": "Root", "components": [{"type": "Probe", "tint": true}]})",
     Where("Root", "Probe", "tint",
           "expected [r, g, b], [r, g, b, a] or \"#rrggbb\", got a bool (true)")},
    {"template that is no object", R"([1, 2])",
     Where("", "", "", "a template holds one object, got an array of 2 items")},
};

// Runs the whole table through Parse. The ASSERTs leave the test at the first row that breaks
// them, so rows after it are not tried; the EXPECT on the error itself lets the loop go on.
TEST_F(ContentTest, EachBadDocumentGivesOneErrorNamingItsPlace) {
    for (const BadCase& c : Cases) {
        // All rows share the assertions below, so without the trace a failure would not tell which
        // row it came from.
        SCOPED_TRACE(c.name);

        auto parsed = Parse(c.document);

        ASSERT_FALSE(parsed.Ok());
        // Exactly one error also means no follow-up complaints: an unknown component type, for
        // instance, must not bring a second error about the same entry. It guards the [0] below as
        // well.
        ASSERT_EQ(parsed.Errors().size(), 1u) << Describe(parsed.Errors());
        EXPECT_EQ(parsed.Errors()[0], c.expected) << parsed.Errors()[0].ToString();
    }
    // Checked once after the loop, for all rows together: parsing alone puts no object into the
    // scene.
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(ContentTest, MalformedJsonGivesItsLineAndColumn) {
    // The fault is the comma where a value should stand. On the third line, two spaces, the seven
    // characters of "layer" with its quotes, a colon and a space fill columns 1 to 11, so the
    // comma is at column 12. Lines and columns both count from 1.
    auto parsed = Parse("{\n  \"name\": \"Root\",\n  \"layer\": ,\n}");

    ASSERT_FALSE(parsed.Ok());
    const ContentError& error = parsed.Errors()[0];
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.column, 12);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The wording after the prefix is left open.
    EXPECT_EQ(error.message.rfind("malformed JSON: ", 0), 0u) << error.message;
}

// When the requested file itself is missing, the error's `file` carries the path and the message
// leaves it out. In the table's "missing template" row it is the other way round: there the error
// belongs to the document holding the reference, so the path has to be in the message.
TEST_F(ContentTest, AMissingFileIsAnErrorNamingIt) {
    auto loaded = library.LoadTemplate("levels/none.json");

    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Errors()[0].file, "levels/none.json");
    EXPECT_EQ(loaded.Errors()[0].message, "template path names no file in the content folder");
}

TEST_F(ContentTest, EveryErrorOfATemplateIsReported) {
    // Five faults in one document: a layer above 31, a bool for a number, a path to no object, an
    // unknown component type, and a number for a string in the child.
    auto parsed = Parse(R"({"name": "Root", "layer": 99, "components": [
        {"type": "Probe", "speed": true, "target": "Gone"}, {"type": "Nope"}],
        "children": [{"name": "Child", "components": [{"type": "Counter", "tag": 3}]}]})");

    ASSERT_FALSE(parsed.Ok());
    std::vector<std::string> fields;
    for (const ContentError& error : parsed.Errors()) {
        fields.push_back(error.objectPath + ":" + error.field);
    }
    // The order is part of the check. The broken "target" comes last although it is written before
    // "Nope" and before the child: a path may lead to an object further down, so references are
    // looked up after the whole tree has been read.
    EXPECT_EQ(fields, (std::vector<std::string>{"Root:layer", "Root:speed", "Root:components[1]",
                                                "Root/Child:tag", "Root:target"}));
}

// The asset path has no ".." and names a file that exists, so its text alone gives no reason to
// refuse it. The loader has to follow the link to see that the file lies elsewhere.
TEST_F(ContentTest, ALinkOutOfTheContentFolderIsRejected) {
    WriteFile("outside/secret.txt", "secret");
    const auto content = folder.Path() / "content";
    // The folder that will hold the link must exist first; creating a symlink doesn't create its
    // parents.
    std::filesystem::create_directories(content / "art");
    std::filesystem::create_symlink(folder.Path() / "outside", content / "art" / "link");
    // Moves the root down one level, so that "outside" becomes a sibling of the content folder
    // instead of a part of it.
    library.SetRoot(content);

    auto parsed = Parse(R"({"name": "Root", "components": [
        {"type": "Probe", "texture": "art/link/secret.txt"}]})");

    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Errors()[0].message,
              "asset path \"art/link/secret.txt\" leaves the content folder");
}

TEST_F(ContentTest, ABadTemplateBuildsNothingAndWakesNothing) {
    // The root and its Probe are valid and the fault sits in the child, so a loader that built
    // objects while reading would leave "Level" behind.
    WriteFile("levels/bad.json", R"({"name": "Level", "components": [{"type": "Probe"}],
        "children": [{"name": "Body", "components": [{"type": "Probe", "count": "x"}]}]})");

    auto built = library.Instantiate("levels/bad.json");

    EXPECT_FALSE(built.Ok());
    EXPECT_TRUE(GetScene().Roots().empty());
    EXPECT_TRUE(Awakened().empty());
}

// The picture is there while parsing and gone before building, so the failure can come only from
// Instantiate looking at the file again. The faulty component is in the child, after a valid root.
TEST_F(ContentTest, ATemplateWhoseFileVanishedSinceLoadingBuildsNothingAndWakesNothing) {
    WriteFile("art/ground.png", "picture");
    auto parsed = Parse(R"({"name": "Level", "components": [{"type": "Probe"}],
        "children": [{"name": "Body", "components": [
            {"type": "Probe", "texture": "art/ground.png"}]}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    std::filesystem::remove(folder.Path() / "art/ground.png");

    auto built = parsed.Value()->Instantiate();
    // Lets a frame pass before the checks, so that a Probe whose waking had been put off to the
    // next frame would show up in the list.
    StepFrames(1);

    ASSERT_FALSE(built.Ok());
    EXPECT_EQ(built.Errors()[0].objectPath, "Level/Body");
    EXPECT_EQ(built.Errors()[0].field, "texture");
    EXPECT_TRUE(GetScene().Roots().empty());
    EXPECT_TRUE(Awakened().empty());
}

TEST_F(ContentTest, AComponentThatThrowsWhileBuiltLeavesNothingBehind) {
    // Must come before Parse, which rejects component types the library doesn't know.
    library.Components().Register<Fragile>("Fragile");
    auto parsed = Parse(R"({"name": "Level", "components": [{"type": "Probe"}],
        "children": [{"name": "Body", "components": [{"type": "Fragile"}]}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    // Set only now, because the parse above has to succeed with the default constructor working.
    Fragile::Fail = true;

    auto built = parsed.Value()->Instantiate();
    // Cleared before the first ASSERT, which may leave the test early and would otherwise leave
    // the flag set.
    Fragile::Fail = false;

    ASSERT_FALSE(built.Ok());
    // The exception doesn't escape Instantiate: it is turned into an ordinary error, with what()
    // after a fixed prefix.
    EXPECT_EQ(built.Errors()[0].message, "building failed: no memory for the mesh");
    EXPECT_TRUE(GetScene().Roots().empty());
    EXPECT_TRUE(Awakened().empty());
}

TEST_F(ContentTest, GarbageNeverCrashesTheLoader) {
    // A mix of broken JSON, bytes that are not UTF-8, and well-formed JSON of the wrong shape. The
    // last entry puts wrong values into several nested kinds of field at once.
    const char* const inputs[] = {"",
                                  "null",
                                  "\"x\"",
                                  "{",
                                  "{\"name\": 5}",
                                  "\xff\xfe",
                                  "{\"name\": \"R\", \"children\": 3}",
                                  "{\"name\": \"R\", \"components\": [1, null, {}]}",
                                  "{\"name\": \"R\", \"components\": [{\"type\": \"Probe\", "
                                  "\"steps\": [{}], \"clicked\": [{\"target\": 1}], "
                                  "\"curve\": {\"keys\": [[1]]}, \"anything\": {}}]}"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(Parse(input).Ok());
    }
    // Unclosed brackets are malformed anyway; what matters is the depth. A parser that recursed
    // once for each of the 100000 would run out of stack before it could report anything.
    std::string deep(100000, '[');
    EXPECT_FALSE(Parse(deep).Ok());
    // Builds a balanced document in which every object has a name, so its depth alone can make it
    // fail. Each round opens an array and an object, which gives 1 + 2 * 100 = 201 open levels at
    // the deepest point.
    std::string nested = "{\"name\": \"R\"";
    for (int i = 0; i < 100; ++i) {
        nested += ", \"children\": [{\"name\": \"C\"";
    }
    for (int i = 0; i < 100; ++i) {
        nested += "}]";
    }
    EXPECT_FALSE(Parse(nested + "}").Ok());
}

}  // namespace
}  // namespace tf::testing
