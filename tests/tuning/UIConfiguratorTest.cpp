/*
 * Runs the tuning panel in a real engine, with preferences kept in a temporary folder and row
 * templates taken from the content folder. The fixture wires up a panel and a component to tune; a
 * test may put entries in the store, then calls ExtractConfigurations, which loads stored values
 * into the fields and adds rows for their marks. Edits made through a row's input are then checked
 * in both the field and the store. Rows are addressed by index, so the order in which fields are
 * declared matters throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIComponents.h"
#include "tests/support/CultureScope.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/TuningComponents.h"
#include "tuning/TuningFormatError.h"
#include "tuning/UIConfigurator.h"
#include "tuning/Vector3Value.h"

namespace tf::testing {
namespace {

// A component with a field of every kind the panel tunes, one of them marked twice.
class Tuned final : public Behaviour {
public:
    // The order here fixes the row indexes the tests use: offset 0, radius 1, sides 2, sound 3,
    // volume 4 and 5, rest 6. The plain mark on note gives no row. Keep rest last, since the parse
    // error test expects six rows to be built before it fails.
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Of<Tuned>(
            Field("offset", &Tuned::offset, TuningMark::Vector3("Offset")),
            Field("radius", &Tuned::radius, TuningMark::Float("Radius")),
            Field("sides", &Tuned::sides, TuningMark::Int()),
            Field("note", &Tuned::note, TuningMark::Plain("Note")),
            Field("sound", &Tuned::sound, TuningMark::Bool("Sound")),
            Field("volume", &Tuned::volume,
                  {TuningMark::SliderFloat("Volume", 0.0f, 2.0f), TuningMark::Float("Volume")}),
            Field("rest", &Tuned::rest, TuningMark::Vector3("Rest")));
        return table;
    }

    Vec3 offset{1.0f / 3.0f, 2.0f, -3.0f};
    float radius = 0.5f;
    int sides = 30;
    std::string note;
    bool sound = true;
    float volume = 0.25f;
    Vec3 rest{0.0f};
};

// A count its setter keeps in range, as the gameplay manager keeps its circle's sides.
class Ranged final : public Behaviour {
public:
    // The field is reached through its getter and setter, so a stored or typed value has to pass
    // the setter's range check.
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Of<Ranged>(Field::Property<Ranged>(
            "sides", &Ranged::Sides, &Ranged::SetSides, TuningMark::Int("Sides")));
        return table;
    }
    int Sides() const { return sides_; }
    void SetSides(int sides) {
        // The check comes before the assignment, so a refused value leaves the old one in place.
        if (sides < 3) {
            throw std::out_of_range("expected 3 sides or more");
        }
        sides_ = sides;
    }

private:
    int sides_ = 30;
};

class UIConfiguratorTest : public SceneTest {
protected:
    // The store is set on the class and not on one panel, so it is in place before the panel is
    // created below.
    UIConfiguratorTest() : store(dir.Path()) {
        UIConfigurator::SetStore(&store);
        ContentLibrary& library = engine.System<ContentLibrary>();
        RegisterUIComponents(library.Components());
        RegisterTuningComponents(library.Components());
        library.Components().Register<Tuned>("Tuned");
        library.Components().Register<Ranged>("Ranged");
        // Without the variable the content folder is looked for under the working directory, so
        // the tests then have to be run from the source root.
        const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
        library.SetRoot(std::filesystem::path(source != nullptr ? source : ".") / "content");

        SceneObject& canvas = Create("Tuning");
        canvas.AddComponent<Canvas>();
        panel = &canvas.AddComponent<UIConfigurator>();
        // The first holder is what shows while the panel is open, the second what shows while it
        // is closed. The rows' container is made as a child of the first, which therefore has to
        // be created before it.
        panel->configurationsHolder = Ref<SceneObject>(Create("Panel", &canvas));
        panel->idleHolder = Ref<SceneObject>(Create("Open", &canvas));
        panel->propertiesContainer =
            Ref<SceneObject>(Create("Rows", &*panel->configurationsHolder));
        panel->floatValueTemplate = TemplateRef(library, "ui/tuning/float_value.json");
        panel->intValueTemplate = TemplateRef(library, "ui/tuning/int_value.json");
        panel->sliderFloatTemplate = TemplateRef(library, "ui/tuning/slider_float_value.json");
        panel->boolValueTemplate = TemplateRef(library, "ui/tuning/bool_value.json");
        panel->vector3ValueTemplate = TemplateRef(library, "ui/tuning/vector3_value.json");
        tuned = &Create("Tuned").AddComponent<Tuned>();
        // One frame lets the new components start, which also puts the panel into its closed
        // state.
        StepFrames(1);
    }
    // The store member is destroyed right after this body, so the panel class must let go of its
    // pointer here or it would dangle into the next test.
    ~UIConfiguratorTest() override { UIConfigurator::SetStore(nullptr); }

    // The list is taken anew on each call, so it includes rows added by a later extraction.
    std::vector<SceneObject*> Rows() const { return panel->propertiesContainer->Children(); }
    template <class W>
    W& Row(std::size_t index) const {
        // An index past the last row throws from at, which fails the test instead of reading
        // outside the list.
        W* row = Rows().at(index)->FindComponent<W>();
        EXPECT_NE(row, nullptr) << index;
        return *row;
    }
    // The lookup goes through the rows' common base, so it works whatever kind of value the row
    // holds.
    std::string Title(std::size_t index) const { return Row<PropertyValueBase>(index).title->text; }

    // Pins the number format, so that expected texts such as "0.5" do not depend on the machine's
    // locale.
    CultureScope culture{"C"};
    // Has to stay above the store: members are built in declared order and the store takes its
    // path from here. In reverse order, the folder is removed only once the store is gone.
    TempDir dir;
    Preferences store;
    UIConfigurator* panel = nullptr;
    Tuned* tuned = nullptr;
};

TEST_F(UIConfiguratorTest, FirstUseShowsEveryMarkedFieldAsItIsAndStoresNothing) {
    panel->ExtractConfigurations(*tuned);

    ASSERT_EQ(Rows().size(), 7u);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        titles.push_back(Title(i));
    }
    // In declared order, a row per mark; an empty label shows the field's name.
    EXPECT_EQ(titles, (std::vector<std::string>{"Offset", "Radius", "sides", "Sound", "Volume",
                                                "Volume", "Rest"}));
    EXPECT_EQ(Row<Vector3Value>(0).inputFields[0]->Text(), "0.3333333");
    EXPECT_EQ(Row<FloatValue>(1).inputField->Text(), "0.5");
    EXPECT_EQ(Row<IntValue>(2).inputField->Text(), "30");
    EXPECT_TRUE(Row<BoolValue>(3).inputField->IsOn());
    EXPECT_EQ(Row<SliderFloatValue>(4).text->text, "0.25");
    // The exact value stays: its seven-digit text would have turned 1/3 into 0.3333333.
    EXPECT_EQ(tuned->offset.x, 1.0f / 3.0f);
    // Filling the rows must not count as an edit, or defaults would be fixed in the store by
    // merely showing them.
    for (const char* key : {"offset", "radius", "sides", "sound", "volume", "rest"}) {
        EXPECT_FALSE(store.Has(key)) << key;
    }
}

TEST_F(UIConfiguratorTest, StoredEntriesLoadByTheirTypeRules) {
    // Entries are keyed by field name and must be there before the extraction that reads them. A
    // vector is one string with bars between its parts, so "4|5.5|-6" becomes (4, 5.5, -6).
    store.SetFloat("radius", 1.2f);
    store.SetInt("sides", 12);
    store.SetInt("sound", 2);  // only 1 is true
    store.SetString("offset", "4|5.5|-6");
    // A key that merely begins with a field's name must not be taken for it.
    store.SetString("radius2", "unrelated");
    store.SetString("volume", "not a float");  // of another type: the default

    panel->ExtractConfigurations(*tuned);

    EXPECT_EQ(tuned->radius, 1.2f);
    EXPECT_EQ(tuned->sides, 12);
    EXPECT_FALSE(tuned->sound);
    EXPECT_FALSE(Row<BoolValue>(3).inputField->IsOn());
    EXPECT_EQ(tuned->offset, Vec3(4.0f, 5.5f, -6.0f));
    EXPECT_EQ(tuned->volume, 0.25f);
    EXPECT_EQ(Row<FloatValue>(1).inputField->Text(), "1.2");
}

TEST_F(UIConfiguratorTest, EveryEditGoesIntoTheFieldAndTheStoreUnderTheFieldsName) {
    panel->ExtractConfigurations(*tuned);

    Row<FloatValue>(1).inputField->SetText("0.75");
    Row<IntValue>(2).inputField->SetText("-");  // reads as nothing
    Row<IntValue>(2).inputField->SetText("-4");
    Row<BoolValue>(3).inputField->SetIsOn(false);
    // An emptied vector part counts as zero, whereas the int row above ignores text it cannot
    // read.
    Row<Vector3Value>(0).inputFields[1]->SetText("");

    EXPECT_EQ(tuned->radius, 0.75f);
    EXPECT_EQ(store.GetFloat("radius"), 0.75f);
    EXPECT_EQ(tuned->sides, -4);
    EXPECT_EQ(store.GetInt("sides"), -4);
    EXPECT_FALSE(tuned->sound);
    // The fallback of 7 tells a stored 0 from a missing entry.
    EXPECT_EQ(store.GetInt("sound", 7), 0);
    // An edit reads all three inputs back, x as the text shows it.
    EXPECT_EQ(tuned->offset, Vec3(0.3333333f, 0.0f, -3.0f));
    EXPECT_EQ(store.GetString("offset"), "0.3333333|0|-3");
    EXPECT_FALSE(store.Has("Radius"));  // the label is no key
}

TEST_F(UIConfiguratorTest, TwoExtractionsShowEachFieldTwiceBothRowsWritingTheSameField) {
    panel->ExtractConfigurations(*tuned);
    panel->ExtractConfigurations(*tuned);
    // A second extraction adds to the rows and replaces none: the new ones take indexes 7 to 13,
    // so the second radius row is 7 + 1 = 8.
    ASSERT_EQ(Rows().size(), 14u);

    Row<FloatValue>(1).inputField->SetText("2");
    EXPECT_EQ(tuned->radius, 2.0f);
    Row<FloatValue>(8).inputField->SetText("3");
    EXPECT_EQ(tuned->radius, 3.0f);
    EXPECT_EQ(store.GetFloat("radius"), 3.0f);
}

TEST_F(UIConfiguratorTest, StoredTextThatIsNoVectorStopsAtThatFieldWithTheExactMessage) {
    struct Case {
        std::string stored;
        std::string message;
    };
    // The closing bar in "1|2|3|" starts a fourth, empty element, so the count is wrong although
    // three numbers can be read.
    const std::vector<Case> cases = {
        {"1|2", "Vector3 parse error. Input string \"1|2\" does not contain 3 elements."},
        {"1|x|3", "Float parse error while trying to parse Vector3 element \"x\"."},
        {"1|2|3|", "Vector3 parse error. Input string \"1|2|3|\" does not contain 3 elements."},
    };
    for (const Case& test : cases) {
        store.SetString("rest", test.stored);
        // Rows from earlier cases stay, so the count is compared with the one before: 0 to 6, 6 to
        // 12, then 12 to 18.
        const std::size_t before = Rows().size();
        // Differs from the field's default of zero, so the check below would notice a reset as
        // well as a partial read.
        tuned->rest = Vec3(9.0f);
        try {
            panel->ExtractConfigurations(*tuned);
            ADD_FAILURE() << test.stored << " was read";
        } catch (const TuningFormatError& error) {
            EXPECT_EQ(std::string(error.what()), test.message);
        }
        // The earlier fields got their rows; this one kept its value and got none.
        EXPECT_EQ(Rows().size(), before + 6u);
        EXPECT_EQ(tuned->rest, Vec3(9.0f));
        EXPECT_EQ(store.GetString("rest"), test.stored);
    }
}

TEST_F(UIConfiguratorTest, OpeningPausesAndClosingSetsTheTimeScaleToOne) {
    panel->pauseTimescale = true;
    EXPECT_TRUE(panel->idleHolder->ActiveSelf());
    EXPECT_FALSE(panel->configurationsHolder->ActiveSelf());  // closed from its first frame
    // Half speed before opening shows that closing sets the scale to 1 and does not bring back the
    // earlier 0.5.
    engine.GetTime().SetTimeScale(0.5f);

    panel->ShowConfigurations();
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_FALSE(panel->idleHolder->ActiveSelf());
    EXPECT_TRUE(panel->configurationsHolder->ActiveSelf());
    const double scaled = engine.GetTime().ScaledTime();
    StepFrames(10);
    EXPECT_EQ(engine.GetTime().ScaledTime(), scaled);

    panel->ShowIdle();
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);

    // With pausing off, opening must leave the time scale as it was.
    panel->pauseTimescale = false;
    engine.GetTime().SetTimeScale(0.5f);
    panel->ShowConfigurations();
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f);
}

TEST_F(UIConfiguratorTest, RestartCallsEverySubscriberThenCloses) {
    panel->ShowConfigurations();
    panel->RestartLevel();  // nobody subscribed: it only closes
    EXPECT_TRUE(panel->idleHolder->ActiveSelf());

    std::vector<std::string> calls;
    panel->OnRestartLevel.AddListener([&] { calls.push_back("a"); });
    // Records whether the panel is still open during the call, which proves that closing comes
    // after the listeners have run.
    panel->OnRestartLevel.AddListener(
        [&] { calls.push_back(panel->configurationsHolder->ActiveSelf() ? "b while open" : "b"); });
    panel->ShowConfigurations();
    panel->RestartLevel();

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b while open"}));
    EXPECT_FALSE(panel->configurationsHolder->ActiveSelf());
}

TEST_F(UIConfiguratorTest, AValueTheFieldRefusesIsNeitherUsedNorStored) {
    store.SetInt("sides", 2);  // stored by hand, out of range
    auto& ranged = Create("Ranged").AddComponent<Ranged>();
    panel->ExtractConfigurations(ranged);

    EXPECT_EQ(ranged.Sides(), 30);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Row<IntValue>(0).inputField->Text(), "30");
    EXPECT_TRUE(log.Contains("field \"sides\": the stored value under \"sides\" is refused"));

    // The typed 1 is refused by the setter, so the store keeps its old 2, neither overwritten nor
    // removed.
    Row<IntValue>(0).inputField->SetText("1");
    EXPECT_EQ(ranged.Sides(), 30);
    EXPECT_EQ(store.GetInt("sides"), 2);
    // The row still works after a refusal, and an accepted value replaces the bad entry.
    Row<IntValue>(0).inputField->SetText("12");
    EXPECT_EQ(ranged.Sides(), 12);
    EXPECT_EQ(store.GetInt("sides"), 12);
}

TEST_F(UIConfiguratorTest, TheLastPanelCreatedIsTheInstance) {
    EXPECT_EQ(UIConfigurator::Instance(), panel);
    // No frame is stepped before the check: adding the component is enough to make it the
    // instance.
    auto& other = Create("Second").AddComponent<UIConfigurator>();
    EXPECT_EQ(UIConfigurator::Instance(), &other);
}

}  // namespace
}  // namespace tf::testing
