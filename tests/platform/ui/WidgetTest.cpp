#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {
namespace {

using Key = UIEventSystem::Key;
using Strings = std::vector<std::string>;

class ToggleTest : public UITest {
protected:
    // The rectangle runs from 100 to 180 on both axes, so the taps at (120, 120) land inside it.
    ToggleTest() : toggle(Place("Sound", {100, 100}, {80, 80}).AddComponent<Toggle>()) {
        // This listener gets no argument and reads the toggle itself, so its entry also proves
        // that the state has changed before the report goes out.
        toggle.onValueChanged.AddListener(
            [this] { journal.push_back(std::string("wired ") + (toggle.IsOn() ? "on" : "off")); });
        toggle.valueChanged.AddListener(
            [this](bool on) { journal.push_back(std::string("code ") + (on ? "on" : "off")); });
    }

    Toggle& toggle;
    // Both listeners write here, which makes their relative order checkable.
    Strings journal;
};

TEST_F(ToggleTest, EachClickFlipsItAndReportsTheNewStateOnce) {
    Tap({120, 120});
    Tap({120, 120});

    EXPECT_FALSE(toggle.IsOn());
    // Within one click the wired listener runs before the code one.
    EXPECT_EQ(journal, (Strings{"wired on", "code on", "wired off", "code off"}));
}

TEST_F(ToggleTest, SettingTheStateItHasOrFillingItReportsNothing) {
    toggle.SetIsOn(false);
    // The silent setter still changes the state, so the next call asks for the state it already
    // has and stays quiet as well.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);

    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ToggleTest, ACheckmarkShowsTheState) {
    SceneObject& mark = Create("Check", &toggle.Object());
    toggle.checkmark = mark;

    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.ActiveSelf());
    // The toggle is on by now, so this click turns it off and must hide the mark again.
    Tap({120, 120});
    EXPECT_FALSE(mark.ActiveSelf());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
    toggle.interactable = false;

    Tap({120, 120});

    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(journal.empty());
}

// Dig radius 0..10 along 200 pixels starting at x = 100.
class SliderTest : public UITest {
protected:
    SliderTest() : slider(Place("Radius", {100, 100}, {200, 40}).AddComponent<Slider>()) {
        // The range is set before the listeners are attached, so the setup cannot leave entries in
        // the lists.
        slider.SetMaxValue(10.0f);
        slider.valueChanged.AddListener([this](float value) { reported.push_back(value); });
        slider.onValueChanged.AddListener([this] { ++wired; });
    }

    Slider& slider;
    std::vector<float> reported;
    int wired = 0;
};

TEST_F(SliderTest, PressingAndDraggingAlongItSetsTheValue) {
    // 50 of the 200 pixels is a quarter of the range, 2.5; the move to x = 250 is 150 pixels in,
    // 7.5.
    Press({150, 120});
    MoveTo({250, 120});
    MoveTo({400, 120});  // past the right end: the maximum
    MoveTo({500, 130});  // still the maximum: no change to report
    Release({500, 130});

    EXPECT_EQ(reported, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_EQ(wired, 3);
    EXPECT_FLOAT_EQ(slider.NormalisedValue(), 1.0f);
}

TEST_F(SliderTest, TheValueStaysInsideTheRange) {
    // Clamped to 10 and reported as 10, not as the 12 asked for.
    slider.SetValue(12.0f);
    EXPECT_EQ(slider.Value(), 10.0f);
    slider.SetValue(10.0f);  // no change
    // Shrinking the range pulls the value from 10 down to 4, and that counts as a change to
    // report.
    slider.SetMaxValue(4.0f);
    EXPECT_EQ(slider.Value(), 4.0f);
    slider.SetMinValue(2.0f);  // 4 is still inside

    EXPECT_EQ(reported, (std::vector<float>{10.0f, 4.0f}));
}

TEST_F(SliderTest, AStartValueBeyondTheRangeSitsAtTheEnd) {
    // A tuning row for a value of 2 on a 0..1 slider: filled without a report.
    slider.SetMaxValue(1.0f);
    // Empties the list so that the check below covers the silent setter alone.
    reported.clear();
    slider.SetValueWithoutNotify(2.0f);

    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SliderTest, ValuesThatAreNotFiniteAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(slider.SetValue(nan), std::invalid_argument);
    EXPECT_THROW(slider.SetMaxValue(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(slider.SetValueWithoutNotify(nan), std::invalid_argument);
    // A refused call must leave both the value and the range as they were.
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(slider.MaxValue(), 10.0f);
}

TEST_F(SliderTest, ANonInteractableSliderDoesNotMove) {
    slider.interactable = false;

    // On an interactable slider this press would set 7.5.
    Press({250, 120});
    MoveTo({290, 120});

    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(reported.empty());
}

class TextInputTest : public UITest {
protected:
    TextInputTest()
        : surface(TouchSurface()),
          input(Place("DigRadius", {100, 100}, {300, 60}).AddComponent<TextInput>()) {
        input.valueChanged.AddListener([this](const std::string& text) { edits.push_back(text); });
        input.endEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        input.onEndEdit.AddListener([this] { ++wiredEnds; });
    }

    void Type(const std::string& text) {
        Events().QueueText(text);
        // One frame per call, so successive calls are handled as separate inputs and reported
        // separately.
        StepFrames(1);
    }
    // This method hides the alias Key within the fixture, so the parameter type is written in
    // full. Key::Backspace in the tests still finds the alias, because name lookup before ::
    // ignores functions.
    void Key(UIEventSystem::Key key) {
        Events().QueueKey(key);
        StepFrames(1);
    }

    Recorder& surface;
    TextInput& input;
    Strings edits;
    Strings ends;
    int wiredEnds = 0;
};

TEST_F(TextInputTest, ClickingStartsAnEditThatReportsEveryChangeAndEndsOnSubmit) {
    Type("ignored");  // not editing yet
    Tap({150, 120});
    EXPECT_TRUE(input.IsEditing());
    EXPECT_EQ(Events().Editing(), &input);

    Type("-");
    Type("4");
    Key(Key::Backspace);
    Key(Key::Submit);
    Type("5");

    // Neither the text typed before the click nor the "5" after the submit appears here.
    EXPECT_EQ(edits, (Strings{"-", "-4", "-"}));
    EXPECT_EQ(ends, (Strings{"-"}));
    EXPECT_EQ(wiredEnds, 1);
    EXPECT_FALSE(input.IsEditing());
    EXPECT_EQ(Events().Editing(), nullptr);
}

TEST_F(TextInputTest, ErasingRemovesAWholeCharacter) {
    input.SetTextWithoutNotify("n\xC3\xA9\xE2\x82\xAC");  // "né€"
    Tap({150, 120});
    Key(Key::End);  // the edit began with all of it selected

    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);  // nothing left: no change

    // The erasures take three bytes, then two, then one; erasing by byte would leave broken
    // sequences in this list.
    EXPECT_EQ(edits, (Strings{"n\xC3\xA9", "n", ""}));
}

TEST_F(TextInputTest, MalformedBytesAndControlCharactersAreLeftOut) {
    Tap({150, 120});

    // The line break, the tab, the invalid byte 0xFF and the lead byte 0xC3 with nothing after it
    // are dropped one by one, while the letters around them are kept.
    Type("a\nb\t\xFF\xC3");
    Type("\xED\xA0\x80\x7F");  // a surrogate half and delete: nothing to add
    Type("\xF0\x9F\x99\x82");  // a whole four-byte character

    EXPECT_EQ(edits, (Strings{"ab", "ab\xF0\x9F\x99\x82"}));
}

TEST_F(TextInputTest, TypingStopsAtTheCharacterLimit) {
    input.characterLimit = 3;
    Tap({150, 120});

    // The literal is split because b to f are hex digits and would otherwise be read as part of
    // the \xA9 escape. The two-byte character counts as one, so "bc" still fits the limit of 3.
    Type(
        "\xC3\xA9"
        "bcdef");
    Type("x");

    EXPECT_EQ(edits, (Strings{"\xC3\xA9"
                              "bc"}));
}

TEST_F(TextInputTest, APressElsewhereEndsTheEdit) {
    Tap({150, 120});
    Type("7");

    Tap({500, 900});
    Type("8");

    EXPECT_EQ(ends, (Strings{"7"}));
    EXPECT_EQ(input.Text(), "7");
    // The surface saw just the second tap: the one on the input did not reach it, while the press
    // that ended the edit did.
    EXPECT_EQ(surface.Kinds(), (Strings{"down", "up", "click"}));
}

TEST_F(TextInputTest, StartingAnotherEditEndsThisOne) {
    TextInput& other = Place("Other", {100, 300}, {300, 60}).AddComponent<TextInput>();
    Tap({150, 120});

    Tap({150, 320});
    Type("z");

    // This list belongs to the first input, which ended with nothing typed.
    EXPECT_EQ(ends, (Strings{""}));
    EXPECT_EQ(other.Text(), "z");
    EXPECT_EQ(input.Text(), "");
}

TEST_F(TextInputTest, SwitchingTheInputOffEndsTheEdit) {
    Tap({150, 120});

    input.Object().SetActive(false);
    Type("1");

    EXPECT_EQ(ends, (Strings{""}));
    EXPECT_EQ(Events().Editing(), nullptr);
}

TEST_F(TextInputTest, KeysMoveTheCaretStretchTheSelectionAndEdit) {
    // Each line: the start text; the keys ("<" left, ">" right, "^" home, "$" end, "a" select
    // all, "B" backspace, "D" delete; "L", "R", "H", "E" are the moves with shift held); the
    // text typed after them; the text then.
    struct Case {
        std::string start;
        std::string keys;
        std::string typed;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"0.55", "", "1.2", "1.2"},     // the edit begins with everything selected
        {"0.55", "$B", "", "0.5"},      // end, then erase before the caret
        {"0.55", "^D", "", ".55"},      // home, then erase after it
        {"0.55", "$<<", "9", "0.955"},  // typed at the caret
        {"0.55", "^>R", "", "0.55"},    // a move alone changes nothing
        {"0.55", "^>RB", "", "055"},    // shift+right selected the point
        {"0.55", "$HD", "", ""},        // shift+home selected it all
        {"n\xC3\xA9\xE2\x82\xAC", "$<D", "", "n\xC3\xA9"},  // whole characters
        {"12", "$^E", "-", "-"},  // shift+end from home: typing replaces all
        {"12", ">", "3", "123"},  // right ends the selection at its end
        {"12", "<", "3", "312"},  // left at its start
        {"abc", "$a", "x", "x"},  // select all again
    };
    // The letters the keys are spelt in, with shift held or not; any other letter is delete.
    struct KeyLetter {
        char letter;
        EditKey key;
        bool shift;
    };
    const KeyLetter letters[] = {
        {'<', EditKey::Left, false},      {'>', EditKey::Right, false},
        {'^', EditKey::Home, false},      {'$', EditKey::End, false},
        {'L', EditKey::Left, true},       {'R', EditKey::Right, true},
        {'H', EditKey::Home, true},       {'E', EditKey::End, true},
        {'a', EditKey::SelectAll, false}, {'B', EditKey::Backspace, false},
    };
    for (const Case& test : cases) {
        input.EndEdit();
        input.SetTextWithoutNotify(test.start);
        Tap({150, 120});
        for (const char c : test.keys) {
            const auto* key = std::find_if(std::begin(letters), std::end(letters),
                                           [c](const KeyLetter& k) { return k.letter == c; });
            if (key == std::end(letters)) {
                Events().QueueKey(EditKey::Delete, false);
            } else {
                Events().QueueKey(key->key, key->shift);
            }
        }
        if (!test.typed.empty()) {
            Events().QueueText(test.typed);
        }
        StepFrames(1);
        EXPECT_EQ(input.Text(), test.text) << test.start << " " << test.keys << " " << test.typed;
    }
}

TEST_F(TextInputTest, TextSetFromCodeNeverLeavesTheCaretInsideACharacter) {
    input.SetTextWithoutNotify("\xE2\x82\xAC");  // the euro sign, three bytes
    Tap({150, 120});
    Key(Key::End);  // the caret at byte 3

    input.SetText("\xC3\xA9\xC3\xA9");  // byte 3 lies inside the second character
    Type("w");

    // The "w" comes after both characters, so the caret was at byte 4; inserting at byte 3 would
    // have split the second one.
    EXPECT_EQ(input.Text(), "\xC3\xA9\xC3\xA9w");
}

TEST_F(TextInputTest, CancelPutsBackTheTextTheEditBeganWith) {
    input.SetTextWithoutNotify("0.55");
    Tap({150, 120});
    Type("1.2");

    Key(Key::Cancel);

    // The typed text replaced the selection in one change, and putting the old text back is
    // reported as a change too, so listeners do not keep the abandoned value.
    EXPECT_EQ(edits, (Strings{"1.2", "0.55"}));
    EXPECT_EQ(ends, (Strings{"0.55"}));
    EXPECT_FALSE(input.IsEditing());
}

}  // namespace
}  // namespace tf::testing
