/*
 * Checks UI built from JSON content: a button wired to a method by name, the errors reported for
 * bad fields, and settings whose order in the text must not matter. The fixture registers the UI
 * components and a small counting component with the engine's content library. Valid text is then
 * parsed and instantiated into the scene, where it can be tapped or inspected, while bad text is
 * only parsed and its errors compared.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIComponents.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// What a screen's button calls in content.
class ClickCounter final : public Component {
public:
    static const FieldTable& Fields() {
        // Built once, on first use, and shared by later calls. Publishing the method under the
        // name "Count" is what lets an onClick entry in the text refer to it.
        static const FieldTable table =
            FieldTable::Of<ClickCounter>(Method("Count", &ClickCounter::Count));
        return table;
    }
    void Count() { ++clicks; }
    int clicks = 0;
};

class UIContentTest : public UITest {
protected:
    UIContentTest() : library(engine.System<ContentLibrary>()) {
        // Registration must precede any parse, since a type name such as "ClickCounter" is looked
        // up among the registered components.
        library.SetRoot(folder.Path());
        RegisterUIComponents(library.Components());
        library.Components().Register<ClickCounter>("ClickCounter");
    }

    SceneObject& Build(const std::string& text) {
        auto parsed = library.ParseTemplate("test.json", text);
        if (!parsed.Ok()) {
            ADD_FAILURE() << Describe(parsed.Errors());
            // A reference has to be returned and there is no object to refer to, so the test is
            // ended by throwing once the parse errors have been reported.
            throw std::runtime_error("template failed");
        }
        return *parsed.Value()->Instantiate().Value();
    }
    std::vector<ContentError> Errors(const std::string& text) {
        auto parsed = library.ParseTemplate("test.json", text);
        // Text that parses gives an empty list, which the caller's size check then turns into a
        // failure.
        return parsed.Ok() ? std::vector<ContentError>{} : parsed.Errors();
    }

    TempDir folder;
    ContentLibrary& library;
};

// A win screen with its continue button, its caption on top.
std::string WinScreen(const std::string& captionFields) {
    // `captionFields` is spliced in as raw JSON members right after a comma, so it needs at least
    // one member and no braces of its own. The button hangs from the bottom centre: offset 100 and
    // height 80 put it at y 100..180.
    return R"({"name": "Win", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
  {"name": "Screen", "components": [{"type": "ClickCounter"}]},
  {"name": "Continue", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
     "size": [200, 80], "anchoredPosition": [0, 100]},
    {"type": "Image", "colour": "#336699"},
    {"type": "Button", "onClick": [{"target": "Screen", "method": "Count"}]}],
   "children": [{"name": "Caption", "components": [{"type": "Label", )" +
           captionFields + R"(}]}]}]})";
}

TEST_F(UIContentTest, AContentWiredButtonCallsItsListenerWhenTapped) {
    SceneObject& win = Build(WinScreen(R"("text": "Continue", "fontSize": 40)"));
    const auto* counter = win.FindChild("Screen")->FindComponent<ClickCounter>();

    // The press hits the Label and climbs to the Button on its parent, whose listener calls Count
    // on the sibling named Screen. The second tap, at y = 300, is clear of the button's top edge
    // at 180, so the count stays at one.
    Tap({360, 120});  // on the caption, inside the button
    Tap({360, 300});  // above it

    EXPECT_EQ(counter->clicks, 1);
    const Label* caption = win.FindChild("Continue/Caption")->FindComponent<Label>();
    EXPECT_EQ(caption->FontSize(), 40.0f);
    // The text sets no alignment, so this is the label's default.
    EXPECT_EQ(caption->horizontalAlignment, Label::HorizontalAlignment::Centre);
}

struct BadField {
    const char* name;
    std::string text;
    std::string object;
    std::string component;
    std::string field;
    // Only a part of the reported message; the other expected fields must match in full.
    std::string message;

    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

class UIContentErrorTest : public UIContentTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(UIContentErrorTest, BadUIContentNamesTheFileObjectAndField) {
    const BadField& bad = GetParam();
    const auto errors = Errors(bad.text);

    // Stops the test here if the count is wrong, because the checks below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].objectPath, bad.object);
    EXPECT_EQ(errors[0].component, bad.component);
    EXPECT_EQ(errors[0].field, bad.field);
    EXPECT_NE(errors[0].message.find(bad.message), std::string::npos) << errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UIContentErrorTest,
    ::testing::Values(
        BadField{"FontSizeZero", WinScreen(R"("fontSize": 0)"), "Win/Continue/Caption", "Label",
                 "fontSize", "font size must be finite and above 0"},
        BadField{"UnknownAlignment", WinScreen(R"("horizontalAlignment": "Middle")"),
                 "Win/Continue/Caption", "Label", "horizontalAlignment",
                 "expected one of Left, Centre, Right"},
        BadField{"FlatCanvas",
                 R"({"name": "Ui", "components": [{"type": "Canvas", "referenceSize": [720, 0]}]})",
                 "Ui", "Canvas", "referenceSize", "finite width and height above 0"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UIContentTest, ASlidersSettingsMayComeInAnyOrder) {
    // The value stands before the limits, and the maximum before the minimum. Clamping each
    // setting as it is read, against limits not yet replaced, could change the 5.
    SceneObject& row = Build(R"({"name": "Row", "components": [
        {"type": "Slider", "value": 5, "maxValue": 10, "minValue": 2}]})");
    const Slider* slider = row.FindComponent<Slider>();

    EXPECT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(slider->MinValue(), 2.0f);
    EXPECT_EQ(slider->MaxValue(), 10.0f);
}

}  // namespace
}  // namespace tf::testing
