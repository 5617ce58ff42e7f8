/*
 * Checks how field tables expose a component's members to JSON content and to tagged tuning
 * values. Most tests build an object from JSON through the fixture's library, find the component
 * on it, then read, write or call it through a ComponentView and compare with the real members.
 * Others build tables or registries directly and expect std::logic_error when they are put
 * together wrongly. The last tests place a validating setter between table and member and follow
 * an accepted and a refused value through it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/content/ComponentView.h"
#include "platform/fields/ClassName.h"
#include "tests/platform/content/ContentFixture.h"

// Registered by their own names, so they sit in the game's namespace itself.
namespace tf {
// The registry takes the content name from the type itself, so moving these into tf::testing would
// make their registration throw, as it does for Counter.
class ListedFirst final : public Behaviour {};
class ListedSecond final : public Behaviour {};
// The name of an instance such as ListedTemplate<int> includes its argument, which the registry
// refuses as a content name.
template <class T>
class ListedTemplate final : public Behaviour {};
}  // namespace tf

namespace tf::testing {
namespace {

// Its Panel part does not start at the object's address, so a base field read through a cast
// that skipped the adjustment would land in `padding`.
struct Padding {
    // Needed for the layout: common ABIs put a polymorphic base at offset zero ahead of a plain
    // one, so without a virtual function here Panel could move to the object's own address and the
    // offset would vanish.
    virtual ~Padding() = default;
    // Zeroed so that a stray write becomes visible as a nonzero element.
    int padding[4] = {};
};
// Padding must stay the first base, since that is what pushes Panel away from the start of the
// object.
class OffsetPanel : public Padding, public Panel {
public:
    float extra = 0.0f;
    static const FieldTable& Fields() {
        // Extend starts from Panel's table, so "fade" and the method "Show" come along and only
        // "extra" is listed here. The static is built once, on the first call.
        static const FieldTable table =
            FieldTable::Extend<OffsetPanel, Panel>(Field("extra", &OffsetPanel::extra));
        return table;
    }
};

// Inherits Panel's table without listing its own.
class BarePanel : public Panel {};

// Not a component: a table can describe any record, so mistakes in one can be tested without a
// scene or a registry.
struct Labelled {
    std::string label;
};

TEST_F(ContentTest, TheViewListsMarkedFieldsWithTheirKindsAndLabels) {
    SceneObject& root = Build(R"({"name": "Root", "components": [{"type": "Probe"}]})");
    auto view = ComponentView::Of(*root.FindComponent<Probe>(), library.Components());
    ASSERT_TRUE(view.has_value());

    std::vector<std::string> rows;
    // Each row joins the field name, the mark's name and the kind's number. "count||2" is a mark
    // without a name. The numbers are the enum's underlying values, so reordering TuningKind
    // changes the expected rows.
    for (const Field* field : view->MarkedFields()) {
        const TuningMark& mark = *field->Mark();
        rows.push_back(field->Name() + "|" + mark.Name() + "|" +
                       std::to_string(static_cast<int>(mark.Kind())));
    }

    EXPECT_EQ(rows, (std::vector<std::string>{"flag|Flag|4", "count||2", "speed|Speed|3",
                                              "offset|Offset|5"}));
    EXPECT_EQ(view->FindField("speed")->Mark()->Max(), 5.0f);
}

TEST_F(ContentTest, TheViewGetsAndSetsTaggedValues) {
    SceneObject& root = Build(R"({"name": "Root", "components": [
        {"type": "Probe", "speed": 1.5, "offset": [1, 2, 3]}]})");
    Probe& probe = *root.FindComponent<Probe>();
    auto view = ComponentView::Of(probe, library.Components());

    EXPECT_EQ(view->Get(*view->FindField("speed")), TuningValue(1.5f));
    EXPECT_EQ(view->Get(*view->FindField("offset")), TuningValue(Vec3(1.0f, 2.0f, 3.0f)));
    // A field without a mark can still be found, but it has no tagged value to give.
    EXPECT_EQ(view->Get(*view->FindField("label")), std::nullopt);
    EXPECT_TRUE(view->Set(*view->FindField("count"), TuningValue(12)));
    // The tag must match the field exactly: an int 2 is not converted for the float speed, so Set
    // returns false and speed keeps the 1.5 it was loaded with.
    EXPECT_FALSE(view->Set(*view->FindField("speed"), TuningValue(2)));

    EXPECT_EQ(probe.count, 12);
    EXPECT_EQ(probe.speed, 1.5f);
}

TEST_F(ContentTest, ADerivedTableCarriesItsBasesFieldsAndMethods) {
    SceneObject& root = Build(R"({"name": "Root", "components": [
        {"type": "WinPanel", "fade": 0.25, "stars": 2}]})");
    WinPanel& panel = *root.FindComponent<WinPanel>();
    auto view = ComponentView::Of(panel, library.Components());

    EXPECT_EQ(panel.fade, 0.25f);
    EXPECT_EQ(panel.stars, 2);
    // "Show" comes from Panel's table and "Continue" from WinPanel's own, yet one view reaches
    // both. An unknown name returns false instead of throwing.
    EXPECT_TRUE(view->Call("Show"));
    EXPECT_TRUE(view->Call("Continue"));
    EXPECT_FALSE(view->Call("Explode"));
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(panel.continued, 1);
}

TEST_F(ContentTest, BaseFieldsLandInTheBaseEvenAtAnOffset) {
    // Has to happen before Build, which looks up the type by this name.
    library.Components().Register<OffsetPanel>("OffsetPanel");
    SceneObject& root = Build(R"({"name": "Root", "components": [
        {"type": "OffsetPanel", "fade": 0.75, "extra": 2}]})");
    OffsetPanel& panel = *root.FindComponent<OffsetPanel>();
    auto view = ComponentView::Of(panel, library.Components());

    ASSERT_TRUE(view->Call("Show"));

    EXPECT_EQ(panel.fade, 0.75f);
    EXPECT_EQ(panel.extra, 2.0f);
    EXPECT_TRUE(panel.shown);
    // The loaded fade and the call to Show both had to go through the adjusted Panel address; a
    // write at the object's start would miss Panel's members.
    EXPECT_EQ(panel.padding[0], 0);
}

TEST_F(ContentTest, TheRegistryNamesLiveComponentsAndRefusesMistakes) {
    SceneObject& root = Build(R"({"name": "Root", "components": [{"type": "WinPanel"}]})");

    EXPECT_EQ(library.Components().NameOf(*root.FindComponent<WinPanel>()), "WinPanel");
    EXPECT_EQ(library.Components().NameOf(root.GetTransform()), "");
    // The fixture already registered the test components, so this is a second registration of the
    // same class and name.
    EXPECT_THROW(library.Components().Register<Counter>("Counter"), std::logic_error);
    // BarePanel::Fields() compiles because it is inherited, but the table it returns describes
    // Panel, so the registry refuses it.
    EXPECT_THROW(library.Components().Register<BarePanel>("BarePanel"), std::logic_error);
}

TEST_F(ContentTest, AListOfClassesIsRegisteredInOrderUnderTheirOwnNames) {
    // A fresh registry, separate from the library's, so the counts and positions below cover only
    // what this test adds.
    ComponentRegistry registry;
    registry.Register<ListedFirst, ListedSecond>();
    ASSERT_EQ(registry.Types().size(), 2u);
    EXPECT_EQ(registry.Types()[0].Name(), "ListedFirst");
    EXPECT_EQ(registry.Types()[1].Name(), "ListedSecond");
    EXPECT_NE(registry.Find("ListedSecond"), nullptr);

    // A name content could not write the same way is refused, not shortened.
    EXPECT_THROW(registry.Register<Counter>(), std::logic_error);  // tf::testing::Counter
    EXPECT_THROW(registry.Register<ListedTemplate<int>>(), std::logic_error);
    EXPECT_THROW((void)ClassName(typeid(int)), std::logic_error);
    // The refused registrations left no partial entry behind.
    EXPECT_EQ(registry.Types().size(), 2u);
}

TEST_F(ContentTest, AFieldMayCarrySeveralMarksEachCheckedAgainstItsType) {
    struct Speed {
        float value = 0.0f;
    };
    const FieldTable table = FieldTable::Of<Speed>(
        Field("value", &Speed::value,
              {TuningMark::SliderFloat("Speed", 0.0f, 9.0f), TuningMark::Float("Exact speed")}));
    const std::vector<TuningMark>& marks = table.Fields().front().Marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Kind(), TuningKind::SliderFloat);
    EXPECT_EQ(marks[1].Name(), "Exact speed");
    // One mark that does not fit is enough: Float suits the member, Int does not.
    EXPECT_THROW(FieldTable::Of<Speed>(
                     Field("value", &Speed::value, {TuningMark::Float(), TuningMark::Int()})),
                 std::logic_error);
}

TEST_F(ContentTest, AMarkOnAFieldOfAnotherTypeFailsWhenTheTableIsBuilt) {
    EXPECT_THROW(FieldTable::Of<Labelled>(Field("label", &Labelled::label, TuningMark::Float())),
                 std::logic_error);
    // No marks here; the repeated name alone makes the table invalid.
    EXPECT_THROW(FieldTable::Of<Labelled>(Field("label", &Labelled::label),
                                          Field("label", &Labelled::label)),
                 std::logic_error);
}

}  // namespace
}  // namespace tf::testing

namespace tf::testing {
namespace {

// A component whose field goes through a validating setter, as engine components do.
class Gauge : public Behaviour {
public:
    static const FieldTable& Fields() {
        // The table holds a getter and a setter instead of a member pointer, so content loading
        // and tuning both pass through SetLevel's check.
        static const FieldTable table = FieldTable::Of<Gauge>(
            Field::Property<Gauge>("level", &Gauge::Level, &Gauge::SetLevel, TuningMark::Float()));
        return table;
    }
    float Level() const { return level_; }
    void SetLevel(const float& level) {
        // Checked before the assignment, so a refused value leaves the old level in place. Zero is
        // accepted.
        if (level < 0.0f) {
            throw std::invalid_argument("level must be 0 or more");
        }
        level_ = level;
    }

private:
    float level_ = 1.0f;
};

class PropertyFieldTest : public ContentTest {
protected:
    PropertyFieldTest() { library.Components().Register<Gauge>("Gauge"); }
};

TEST_F(PropertyFieldTest, LoadsAndTunesThroughTheSetter) {
    SceneObject& object =
        Build(R"({"name": "G", "components": [{"type": "Gauge", "level": 2.5}]})");
    Gauge& gauge = *object.FindComponent<Gauge>();
    EXPECT_EQ(gauge.Level(), 2.5f);

    const Field& field = Gauge::Fields().Fields().front();
    EXPECT_EQ(std::get<float>(*field.Access().Get(&gauge)), 2.5f);
    EXPECT_TRUE(field.Access().Set(&gauge, TuningValue(4.0f)));
    EXPECT_EQ(gauge.Level(), 4.0f);
    // Refused for its int tag, not by the setter, which would accept a level of 3.
    EXPECT_FALSE(field.Access().Set(&gauge, TuningValue(3)));
}

TEST_F(PropertyFieldTest, ValueTheSetterRefusesIsALoadErrorNamingTheField) {
    // Parse instead of Build, because Build fails the test on any error. The setter's exception
    // surfaces here as a ContentError, before anything is instantiated.
    auto parsed = Parse(R"({"name": "G", "components": [{"type": "Gauge", "level": -1}]})");
    ASSERT_FALSE(parsed.Ok());
    const ContentError& error = parsed.Errors().front();
    EXPECT_EQ(error.field, "level");
    EXPECT_EQ(error.component, "Gauge");
    EXPECT_NE(error.message.find("level must be 0 or more"), std::string::npos);
}

}  // namespace
}  // namespace tf::testing
