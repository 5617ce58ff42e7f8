/*
 * Checks the listing of component types that the program prints for --fields. The expected text is
 * mostly derived from the registered field tables, so a field added to a component is covered
 * without touching the tests. The fixture fills an engine's content library through GameRegistry
 * and calls FieldsListing::Text() in-process; the later tests parse the option and run the real
 * program, whose output must match that same text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FieldsListing.h"
#include "app/GameRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

using ::testing::HasSubstr;

// Splits at newlines; a newline that ends the text adds no empty last line, so the size is the
// number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The library is a reference into the engine, so the engine has to be declared first: members are
// initialised in order of declaration. Registration runs in the constructor body, when both are
// ready.
class FieldsListingTest : public ::testing::Test {
protected:
    FieldsListingTest() { GameRegistry::Register(library); }

    const ComponentType& TypeNamed(const std::string& name) const {
        const ComponentType* type = library.Components().Find(name);
        EXPECT_NE(type, nullptr) << name;
        return *type;
    }

    // The default of each field of the type, as a fresh component writes it.
    std::vector<ContentValue> Defaults(const ComponentType& type) {
        // The writer needs a scene object as its root, so an empty one is made for it; the
        // component itself is created on its own and never added to that object.
        SceneObject& root = engine.GetScene().CreateObject("Defaults");
        ContentWriter writer(root, library.Components(), library.Records());
        const auto made = type.Create();
        std::vector<ContentValue> values;
        for (const Field& field : type.Fields().Fields()) {
            values.push_back(field.Access().Write(type.Owner(*made), writer));
        }
        return values;
    }

    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
};

// Every field of the table, in its order, with its form and a default that reads back as the
// value a fresh component holds.
TEST_F(FieldsListingTest, AComponentsListingIsItsFieldTable) {
    // The loop below expects field i on line i + 1, so this list suits only types whose fields
    // each take a single line. A type with a record field, which spreads over several indented
    // lines, would shift the rest.
    for (const char* name : {"Liquid", "RigidBody2D", "GameplayManager", "PolygonIntersection"}) {
        SCOPED_TRACE(name);
        const ComponentType& type = TypeNamed(name);
        const std::vector<std::string> lines = Lines(FieldsListing::Text(library, type));
        const std::vector<ContentValue> defaults = Defaults(type);
        const auto& fields = type.Fields().Fields();

        ASSERT_GE(lines.size(), fields.size() + 1);
        EXPECT_EQ(lines[0], name);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& line = lines[i + 1];
            const std::string head = "  " + fields[i].Name() + ": ";
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            ASSERT_EQ(line.rfind(head, 0), 0u) << line;
            // The default is what follows the last " = " on the line, three characters on. It is
            // parsed again and compared as a value, so spacing within the JSON does not matter.
            const auto equals = line.rfind(" = ");
            ASSERT_NE(equals, std::string::npos) << line;
            auto shown = JsonText::Parse(line.substr(equals + 3), "listing");
            ASSERT_TRUE(shown.Ok()) << line;
            EXPECT_EQ(shown.Value(), defaults[i]) << line;
            const FieldType form = fields[i].Access().Type();
            // A form with a set of names must show each of them in quotes; one without must show
            // the name of the form instead.
            for (const std::string& accepted : form.names) {
                EXPECT_THAT(line, HasSubstr("\"" + accepted + "\"")) << line;
            }
            if (form.names.empty()) {
                EXPECT_THAT(line, HasSubstr(form.name)) << line;
            }
        }
        std::string methods;
        for (const Method& method : type.Fields().Methods()) {
            methods += (methods.empty() ? "  methods: " : ", ") + method.Name();
        }
        // The methods line follows the last field and is looked up only when the type has methods,
        // since the size check above promises no line there.
        EXPECT_EQ(methods.empty() ? "" : lines[fields.size() + 1], methods);
    }
}

TEST_F(FieldsListingTest, AnEnumFieldListsEveryNameItAccepts) {
    const std::string text = FieldsListing::Text(library, TypeNamed("RigidBody2D"));
    std::string names;
    // The value passed to EnumNames() serves only to pick the enum. Names are joined with commas
    // and the last comma is then turned into "or", so three names read as "A", "B" or "C".
    for (const auto& entry : EnumNames(BodyType2D{})) {
        names += (names.empty() ? "" : ", ") + ("\"" + std::string(entry.name) + "\"");
    }
    const auto last = names.rfind(", ");
    names.replace(last, 2, " or ");
    EXPECT_THAT(text, HasSubstr("  bodyType: " + names + " = \"Dynamic\"\n"));
}

TEST_F(FieldsListingTest, RecordsListTheirFieldsAndReferencesTheTypesTheyTake) {
    const std::string text = FieldsListing::Text(library, TypeNamed("ActionsSequence"));
    // Each level of nesting indents by two more spaces: an array's record fields sit at four, and
    // those of a named record type at six, below its quoted name.
    EXPECT_THAT(text, HasSubstr("  stateActions: array of record = []\n    delay: float = 0\n"));
    EXPECT_THAT(text, HasSubstr("\n    \"StateAction\"\n      delay: float = 0\n"));
    EXPECT_THAT(text, HasSubstr("    renderer: one of MeshRenderer, ShapeRenderer, TrailRenderer"));
    const std::string camera = FieldsListing::Text(library, TypeNamed("CameraController"));
    EXPECT_THAT(camera, HasSubstr("  bounds: record\n    centre: [x, y, z] = [0, 0, 0]\n"));
    // JSON cannot write an infinity or a NaN, so the listing marks such a default in words.
    EXPECT_THAT(camera, HasSubstr("(not finite)"));
}

TEST(FieldsProgramTest, TheCommandLineTakesOneTypeOrNone) {
    using Action = CommandLine::Action;
    const CommandLine all = CommandLine::Parse({"--fields"}).Value();
    EXPECT_EQ(all.action, Action::Fields);
    EXPECT_FALSE(all.fieldsType.has_value());
    const CommandLine one = CommandLine::Parse({"--fields", "Liquid"}).Value();
    EXPECT_EQ(one.action, Action::Fields);
    EXPECT_EQ(one.fieldsType, "Liquid");
    // A second type name is refused, and the message quotes the extra one, not the first.
    const Result<CommandLine> two = CommandLine::Parse({"--fields", "Liquid", "Goal"});
    EXPECT_FALSE(two);
    EXPECT_THAT(two.Message(), HasSubstr("\"Goal\""));
    EXPECT_EQ(CommandLine::Parse({"--fields", "--help"})->action, Action::Help);
}

TEST(FieldsProgramTest, ListsEveryTypeOrOneAndRefusesAnUnknownOneInOneLine) {
    // Registers the types here just as the fixture does, to have a listing and a type order to
    // hold against the program's.
    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    const std::string program = ShellQuoted(TUNNELFALL_PROGRAM);

    const CommandRun one = RunCommand(program + " --fields Liquid");
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.output, FieldsListing::Text(library, *library.Components().Find("Liquid")));

    const CommandRun all = RunCommand(program + " --fields");
    EXPECT_EQ(all.exitCode, 0);
    std::vector<std::string> listed;
    for (const std::string& line : Lines(all.output)) {
        // Type names are the only lines that start at the margin; fields, methods and nested
        // records are indented, and blank lines are skipped. What remains must be every registered
        // type, once and in order of registration.
        if (!line.empty() && line[0] != ' ') {
            listed.push_back(line);
        }
    }
    std::vector<std::string> registered;
    for (const ComponentType& type : library.Components().Types()) {
        registered.push_back(type.Name());
    }
    EXPECT_EQ(listed, registered);

    TempDir folder;
    const std::string errors = (folder.Path() / "errors").string();
    // Stderr goes to a file so that it can be told apart from stdout, which must stay empty on a
    // refusal; the file is then read back through cat.
    const CommandRun unknown = RunCommand(program + " --fields Liquidd 2> " + ShellQuoted(errors));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output, "");
    const CommandRun said = RunCommand("cat " + ShellQuoted(errors));
    EXPECT_EQ(Lines(said.output).size(), 1u) << said.output;
    EXPECT_THAT(said.output, HasSubstr("\"Liquidd\""));
}

}  // namespace
}  // namespace tf::testing
