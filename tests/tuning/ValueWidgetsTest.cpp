/*
 * Builds each kind of tuning row on one scene object, starts it with Init, then drives its control
 * with queued input events. A row's edits come back through the callback from Reporter into one
 * shared list, which the tests compare as a whole, so a missing, extra or misordered report fails.
 * Controls must be placed and assigned before Init, which fills and connects them. The fixture
 * pins the culture to "C" so that number texts such as "0.5" do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/CultureScope.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/TuningText.h"
#include "tuning/Vector3Value.h"

namespace tf::testing {
namespace {

using Key = UIEventSystem::Key;

// Rows built as their templates build them, edited through the real event system.
class ValueWidgetsTest : public UITest {
protected:
    // The base fixture is built before the members, so Place already works here. The title label
    // is placed but belongs to no row until a test assigns it.
    ValueWidgetsTest() : row(Place("Row", {0, 0}, {720, 1280})) {
        title = Ref<Label>(Place("Title", {0, 1180}, {720, 50}, &row).AddComponent<Label>());
    }

    // Inputs are 200 wide and 70 high from y 1100, so a tap at y 1130 hits one. With x at 0, 250
    // and 500, taps at x 50, 300 and 550 each land in a different input.
    TextInput& Input(const char* name, float x) {
        return Place(name, {x, 1100}, {200, 70}, &row).AddComponent<TextInput>();
    }
    // The callback keeps a pointer to the fixture and appends to its list, so several rows in one
    // test report into the same list in the order of their edits.
    PropertyValueBase::ValueChange Reporter() {
        return [this](const TuningValue& value) { reported.push_back(value); };
    }
    // A click on the input (its whole text selected), then the keys and text, a frame each.
    void Edit(Vec2 at, const std::vector<std::string>& steps) {
        Tap(at);
        for (const std::string& step : steps) {
            if (step == "<clear>") {
                // The tap has selected the whole text, so one Backspace as the first step empties
                // the input whatever its length.
                Events().QueueKey(Key::Backspace);
            } else {
                Events().QueueText(step);
            }
            // A frame per step makes every intermediate text an edit of its own; queued together,
            // the steps would not show which partial texts are reported.
            StepFrames(1);
        }
    }

    // Declared before the row, so the culture is set before any object of the test is placed.
    CultureScope culture{"C"};
    SceneObject& row;
    Ref<Label> title;
    std::vector<TuningValue> reported;
};

TEST_F(ValueWidgetsTest, AnIntRowReportsOnlyTextThatReadsAsAnInt) {
    auto& widget = row.AddComponent<IntValue>();
    widget.title = title;
    widget.inputField = Ref<TextInput>(Input("Input", 0));
    widget.Init("Dig circle resolution", Reporter(), TuningValue(7), TuningMark::Int());
    EXPECT_EQ(widget.inputField->Text(), "7");
    EXPECT_EQ(title->text, "Dig circle resolution");

    // The input holds "", then "-", then "-4"; only the last reads as an int, hence a single
    // report.
    Edit({50, 1130}, {"<clear>", "-", "4"});

    EXPECT_EQ(reported, (std::vector<TuningValue>{TuningValue(-4)}));
}

TEST_F(ValueWidgetsTest, AFloatRowReportsEachEditThatReads) {
    auto& widget = row.AddComponent<FloatValue>();
    widget.inputField = Ref<TextInput>(Input("Input", 0));
    widget.Init("Dig radius", Reporter(), TuningValue(0.5f), TuningMark::Float());
    EXPECT_EQ(widget.inputField->Text(), "0.5");

    // "2" reads and is reported; "2x" does not, so it adds no report.
    Edit({50, 1130}, {"<clear>", "2", "x"});

    EXPECT_EQ(reported, (std::vector<TuningValue>{TuningValue(2.0f)}));
    EXPECT_EQ(widget.inputField->Text(), "2x");  // left as typed
}

TEST_F(ValueWidgetsTest, AFloatRowFollowsADecimalCommaCulture) {
    // Nested inside the fixture's "C" scope, for this test only. Without the locale the probe
    // below does not give "0,5", and the test is skipped rather than failed.
    const CultureScope german("de_DE.UTF-8");
    if (TuningText::FormatFloat(0.5f) != "0,5") {
        GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup.sh makes one)";
    }
    auto& widget = row.AddComponent<FloatValue>();
    widget.inputField = Ref<TextInput>(Input("Input", 0));
    widget.Init("Dig radius", Reporter(), TuningValue(0.5f), TuningMark::Float());
    EXPECT_EQ(widget.inputField->Text(), "0,5");

    // Typed as one step, since "1" alone would already read as a float and add a report.
    Edit({50, 1130}, {"1,25"});

    EXPECT_EQ(reported, (std::vector<TuningValue>{TuningValue(1.25f)}));
}

TEST_F(ValueWidgetsTest, AVectorRowReportsTheWholeVectorWithUnreadablePartsAsZero) {
    auto& widget = row.AddComponent<Vector3Value>();
    widget.inputFields = {Ref<TextInput>(Input("X", 0)), Ref<TextInput>(Input("Y", 250)),
                          Ref<TextInput>(Input("Z", 500))};
    widget.Init("Camera offset", Reporter(), TuningValue(Vec3(1, 2, 3)), TuningMark::Vector3());
    // Stops here if Init reported anything, as that would shift the list compared below.
    ASSERT_TRUE(reported.empty());

    // Emptying Y turns (1, 2, 3) into (1, 0, 3). Then "z" replaces the "3", and as Y is still
    // empty the second report is (1, 0, 0).
    Edit({300, 1130}, {"<clear>"});
    Edit({550, 1130}, {"z"});

    EXPECT_EQ(reported,
              (std::vector<TuningValue>{TuningValue(Vec3(1, 0, 3)), TuningValue(Vec3(1, 0, 0))}));
}

// X and Y are filled before the missing third input throws, so Y already shows 5.
TEST_F(ValueWidgetsTest, AVectorRowWithTooFewInputsFillsWhatItHasThenFails) {
    auto& widget = row.AddComponent<Vector3Value>();
    widget.inputFields = {Ref<TextInput>(Input("X", 0)), Ref<TextInput>(Input("Y", 250))};
    EXPECT_THROW(widget.Init("v", Reporter(), TuningValue(Vec3(4, 5, 6)), TuningMark::Vector3()),
                 std::out_of_range);
    EXPECT_EQ(widget.inputFields[1]->Text(), "5");
}

TEST_F(ValueWidgetsTest, ASliderRowRunsOverTheMarksRangeAndShowsItsStartValue) {
    auto& widget = row.AddComponent<SliderFloatValue>();
    widget.slider = Ref<Slider>(Place("Slider", {0, 1100}, {500, 70}, &row).AddComponent<Slider>());
    widget.text = Ref<Label>(Place("Value", {520, 1100}, {200, 70}, &row).AddComponent<Label>());
    widget.Init("Speed", Reporter(), TuningValue(2.0f), TuningMark::SliderFloat());

    // The start value 2 lies outside the mark's range of 0 to 1: the handle stops at 1 while the
    // label keeps the true 2, and the clamping is not reported as an edit.
    EXPECT_EQ(widget.slider->MinValue(), 0.0f);
    EXPECT_EQ(widget.slider->MaxValue(), 1.0f);
    EXPECT_EQ(widget.slider->Value(), 1.0f);
    EXPECT_EQ(widget.text->text, "2");
    EXPECT_TRUE(reported.empty());

    // 125 of the slider's 500 width gives 0.25 on a range of 0 to 1, a value a float holds
    // exactly, so comparing for equality works.
    Press({125, 1130});  // a quarter along
    EXPECT_EQ(reported, (std::vector<TuningValue>{TuningValue(0.25f)}));
    EXPECT_EQ(widget.text->text, "0.25");
}

// The camera's rotation comes back from its transform with -0 in it.
TEST_F(ValueWidgetsTest, NegativeZeroShowsAsZeroInEveryRow) {
    auto& single = row.AddComponent<FloatValue>();
    single.inputField = Ref<TextInput>(Input("Input", 0));
    single.Init("Dig radius", Reporter(), TuningValue(-0.0f), TuningMark::Float());

    auto& slider = row.AddComponent<SliderFloatValue>();
    slider.slider = Ref<Slider>(Place("Slider", {0, 1000}, {500, 70}, &row).AddComponent<Slider>());
    slider.text = Ref<Label>(Place("Value", {520, 1000}, {200, 70}, &row).AddComponent<Label>());
    // The range of -1 to 1 puts zero inside it, so the text is not the result of clamping at an
    // end.
    slider.Init("Speed", Reporter(), TuningValue(-0.0f), TuningMark::SliderFloat("", -1.0f, 1.0f));

    auto& vector = row.AddComponent<Vector3Value>();
    vector.inputFields = {Ref<TextInput>(Input("X", 0)), Ref<TextInput>(Input("Y", 250)),
                          Ref<TextInput>(Input("Z", 500))};
    vector.Init("Camera rotation", Reporter(), TuningValue(Vec3(-0.0f, 90.0f, -0.0f)),
                TuningMark::Vector3());

    EXPECT_EQ(single.inputField->Text(), "0");
    EXPECT_EQ(slider.text->text, "0");
    EXPECT_EQ(vector.inputFields[0]->Text(), "0");
    EXPECT_EQ(vector.inputFields[1]->Text(), "90");
    EXPECT_EQ(vector.inputFields[2]->Text(), "0");
    EXPECT_TRUE(reported.empty());
}

// The toggle starts on, so one tap inside its 70 by 70 square must report false, and only that.
TEST_F(ValueWidgetsTest, ABoolRowShowsTheStateAndReportsTheSwitch) {
    auto& widget = row.AddComponent<BoolValue>();
    widget.inputField =
        Ref<Toggle>(Place("Toggle", {0, 1100}, {70, 70}, &row).AddComponent<Toggle>());
    widget.Init("Sound", Reporter(), TuningValue(true), TuningMark::Bool());
    EXPECT_TRUE(widget.inputField->IsOn());
    EXPECT_TRUE(reported.empty());

    Tap({30, 1130});

    EXPECT_EQ(reported, (std::vector<TuningValue>{TuningValue(false)}));
}

}  // namespace
}  // namespace tf::testing
