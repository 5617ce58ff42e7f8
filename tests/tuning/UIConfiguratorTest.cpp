/*
 * Runs the tuning panel on a real engine, with row templates from the content folder and a
 * preferences file in a temporary folder. ExtractConfigurations turns a component's marked fields
 * into rows: a usable stored entry goes into the field and its row, and a later edit of the row
 * goes into the field and the store under the field's name. Tests reach rows by index, so they
 * lean on the order in which the test components declare their marks. Entries the store's setters
 * would not write are put into the file with SQLite directly, to see that the panel logs them and
 * carries on. The remaining tests cover locales, pausing, restarting and which panel is the
 * instance.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "flow/Persistence.h"
#include "platform/content/ComponentView.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/NumberCulture.h"
#include "platform/fields/FieldTable.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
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
#include "tuning/TunedField.h"
#include "tuning/TuningComponents.h"
#include "tuning/UIConfigurator.h"
#include "tuning/Vector3Value.h"

namespace tf::testing {
namespace {

// A component with a field of every kind the panel tunes, one of them marked twice.
class Tuned final : public Behaviour {
public:
    // The order fixes the row indices used below: 0 offset, 1 radius, 2 sides, 3 sound, 4 and 5
    // the slider and float rows of volume, 6 rest. The plain mark on note makes no row, so eight
    // marks give seven rows. A new mark in the middle shifts the indices after it.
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

    // The tests expect these defaults wherever an entry is absent or refused, so changing one
    // means changing those expectations as well.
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
    static const FieldTable& Fields() {
        // The field goes through the accessors instead of a member pointer, so a value from the
        // panel meets the setter's range check.
        static const FieldTable table = FieldTable::Of<Ranged>(Field::Property<Ranged>(
            "sides", &Ranged::Sides, &Ranged::SetSides, TuningMark::Int("Sides")));
        return table;
    }
    int Sides() const { return sides_; }
    void SetSides(int sides) {
        // Throws before assigning, so a refused count leaves the old one in place.
        if (sides < 3) {
            throw std::out_of_range("expected 3 sides or more");
        }
        sides_ = sides;
    }

private:
    int sides_ = 30;
};

// A stored value as bound into the file: text, a float, an int, or NULL (a NaN float).
using RawValue = std::variant<std::string, double, std::int64_t, std::monostate>;

// Writes an entry as no setter of the store would (a float past the float range, an int past
// the int range, a value under another type), straight into the file.
void PutRaw(const std::filesystem::path& file, const std::string& key, const std::string& type,
            const RawValue& value) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone, which is why it returns void; the calling
    // test records the failure and goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The fixture's store uses the same file, so wait up to two seconds for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    // Nothing here creates the table, so the store must have made it before. The parameters are
    // key, type and value in that order, and the type is written as given, even where it does not
    // match the value.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences VALUES (?1, ?2, ?3)", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, type.c_str(), -1, SQLITE_TRANSIENT);
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Bound with its length, so the text is taken whole without a search for its end.
        sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    } else if (const auto* real = std::get_if<double>(&value)) {
        // SQLite stores a NaN as NULL, so a NaN double and a monostate end up as the same value in
        // the file.
        sqlite3_bind_double(statement, 3, *real);
    } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, 3, *whole);
    }
    // For a monostate no value was bound, and SQLite reads an unbound parameter as NULL.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// True when the locale is installed (scripts/setup.sh makes the two decimal-comma ones).
bool Installed(const char* locale) {
    // The C locale is there without installing and has a decimal point, so the comma test would
    // wrongly turn it away. For the others the comma is the sign that the locale was found.
    return std::string(locale) == "C" || NumberCulture::Named(locale).DecimalSeparator() == ",";
}

// One locale with a decimal point and two with a comma. The round trip takes each as writer and as
// reader, which makes nine pairs.
const std::vector<const char*> Locales = {"C", "de_DE.UTF-8", "fr_FR.UTF-8"};

// Holds one panel wired to its holders, row container and five row templates, and one Tuned
// component. Nothing is extracted here, so a test can fill the store first and then call
// ExtractConfigurations itself.
class UIConfiguratorTest : public SceneTest {
protected:
    UIConfiguratorTest() : store(dir.Path()) {
        // The engine is handed a pointer to a member of this fixture, which is destroyed before
        // the engine in the base class. Scene objects that may use the store are gone by then,
        // because TearDown destroys them first.
        Persistence::SetStore(engine, &store);
        ContentLibrary& library = engine.System<ContentLibrary>();
        // Row templates name component types, so the types are registered before any row is built
        // from a template.
        RegisterUIComponents(library.Components());
        RegisterTuningComponents(library.Components());
        // The panel's view of a component's fields is looked up in this registry, so the test's
        // own components have to be in it too.
        library.Components().Register<Tuned>("Tuned");
        library.Components().Register<Ranged>("Ranged");
        // The templates are the game's own files, so a change to their JSON can fail these tests.
        // Without the variable, the content folder is looked for under the current directory.
        const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
        library.SetRoot(std::filesystem::path(source != nullptr ? source : ".") / "content");

        SceneObject& canvas = Create("Tuning");
        canvas.AddComponent<Canvas>();
        panel = &canvas.AddComponent<UIConfigurator>();
        panel->configurationsHolder = Ref<SceneObject>(Create("Panel", &canvas));
        panel->idleHolder = Ref<SceneObject>(Create("Open", &canvas));
        // The rows' container sits inside the holder that opens and closes, so the rows are shown
        // and hidden with it.
        panel->propertiesContainer =
            Ref<SceneObject>(Create("Rows", &*panel->configurationsHolder));
        panel->floatValueTemplate = TemplateRef(library, "ui/tuning/float_value.json");
        panel->intValueTemplate = TemplateRef(library, "ui/tuning/int_value.json");
        panel->sliderFloatTemplate = TemplateRef(library, "ui/tuning/slider_float_value.json");
        panel->boolValueTemplate = TemplateRef(library, "ui/tuning/bool_value.json");
        panel->vector3ValueTemplate = TemplateRef(library, "ui/tuning/vector3_value.json");
        tuned = &Create("Tuned").AddComponent<Tuned>();
        // One frame lets the panel start and put itself in its closed state, which the pause test
        // relies on.
        StepFrames(1);
    }

    // Rows pile up over extractions and are never cleared here, so a test that extracts more than
    // once takes the count beforehand as the index of its first new row.
    std::vector<SceneObject*> Rows() const { return panel->propertiesContainer->Children(); }
    template <class W>
    W& Row(std::size_t index) const {
        // at() throws on an index past the last row, so a missing row fails the test instead of
        // reading outside the list.
        W* row = Rows().at(index)->FindComponent<W>();
        EXPECT_NE(row, nullptr) << index;
        return *row;
    }
    // Goes through the rows' common base, so it works for a row of any kind.
    std::string Title(std::size_t index) const { return Row<PropertyValueBase>(index).title->text; }

    // Pins the locale to C, so the machine's own settings cannot change the texts expected below.
    // Tests that need another locale open a CultureScope of their own inside.
    CultureScope culture{"C"};
    // Declared before the store, which is constructed from its path, and so destroyed after it:
    // the folder is removed once the store is gone.
    TempDir dir;
    Preferences store;
    UIConfigurator* panel = nullptr;
    Tuned* tuned = nullptr;
};

TEST_F(UIConfiguratorTest, FirstUseShowsEveryMarkedFieldAsItIsAndStoresNothing) {
    panel->ExtractConfigurations(*tuned);

    // Fatal on a wrong count, since the lines below index these rows.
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
    // Showing a default must not write it. Otherwise a default changed later in the code would be
    // hidden by the old one in the store.
    for (const char* key : {"offset", "radius", "sides", "sound", "volume", "rest"}) {
        EXPECT_FALSE(store.Has(key)) << key;
    }
}

TEST_F(UIConfiguratorTest, StoredEntriesLoadByTheirTypeRules) {
    store.SetFloat("radius", 1.2f);
    store.SetInt("sides", 12);
    store.SetInt("sound", 2);  // only 1 is true
    store.SetString("offset", "4|5.5|-6");
    // No field has this name: a key has to match whole, so radius still loads 1.2.
    store.SetString("radius2", "unrelated");
    store.SetString("volume", "not a float");  // of another type: the default

    // Entries are read during this call, so they have to be in the store before it.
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
    // Someone typing -4 passes through this text. It must not reach the field as 0 or disturb the
    // next keystroke.
    Row<IntValue>(2).inputField->SetText("-");  // reads as nothing
    Row<IntValue>(2).inputField->SetText("-4");
    Row<BoolValue>(3).inputField->SetIsOn(false);
    // An emptied input of a vector counts as 0, unlike the lone minus in the int row, which is
    // skipped.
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
    ASSERT_EQ(Rows().size(), 14u);

    Row<FloatValue>(1).inputField->SetText("2");
    EXPECT_EQ(tuned->radius, 2.0f);
    // Index 8 is radius in the second set of rows: seven rows from the first extraction, plus one.
    Row<FloatValue>(8).inputField->SetText("3");
    EXPECT_EQ(tuned->radius, 3.0f);
    EXPECT_EQ(store.GetFloat("radius"), 3.0f);
}

// Numbers typed under one locale come back under any other: the store keeps one form.
TEST_F(UIConfiguratorTest, EveryRowKindReadsBackAsWrittenUnderEveryLocale) {
    // Each locale is paired with each other one, so a single missing locale skips the whole test,
    // and does so before any row is built.
    for (const char* locale : Locales) {
        if (!Installed(locale)) {
            GTEST_SKIP() << "no " << locale << " locale (scripts/setup.sh makes one)";
        }
    }
    for (const char* written : Locales) {
        for (const char* read : Locales) {
            SCOPED_TRACE(std::string(written) + " -> " + read);
            // Without this, entries left by the previous pair could make the reading half pass
            // even if this pair wrote nothing.
            store.DeleteAll();
            {
                // The block ends the writer's locale before the reader's begins, so the reading
                // half does not run inside it.
                const CultureScope writing(written);
                const std::string point = NumberCulture::Current().DecimalSeparator();
                // Each extraction appends seven rows and nothing removes them: the first pair
                // writes from row 0 and reads from row 7, the second writes from 14 and reads from
                // 21.
                const std::size_t first = Rows().size();
                panel->ExtractConfigurations(Create("Before").AddComponent<Tuned>());
                Row<Vector3Value>(first).inputFields[0]->SetText("0" + point + "25");
                Row<Vector3Value>(first).inputFields[1]->SetText("-3" + point + "5");
                Row<Vector3Value>(first).inputFields[2]->SetText("1250" + point + "5");
                Row<FloatValue>(first + 1).inputField->SetText("-2" + point + "75");
                Row<IntValue>(first + 2).inputField->SetText("-12");
                Row<BoolValue>(first + 3).inputField->SetIsOn(false);
                // Set through the slider row alone. The float row of the same field stays
                // untouched, and the reader must still get 1.5.
                Row<SliderFloatValue>(first + 4).slider->SetValue(1.5f);
            }
            // The writer may have typed commas; the stored text has points whatever the locale
            // was.
            EXPECT_EQ(store.GetString("offset"), "0.25|-3.5|1250.5");

            const CultureScope reading(read);
            const std::string point = NumberCulture::Current().DecimalSeparator();
            const std::size_t first = Rows().size();
            // A new component starts from its defaults, so the values expected below can have come
            // from the store alone.
            auto& after = Create("After").AddComponent<Tuned>();
            panel->ExtractConfigurations(after);
            EXPECT_EQ(after.offset, Vec3(0.25f, -3.5f, 1250.5f));
            EXPECT_EQ(after.radius, -2.75f);
            EXPECT_EQ(after.sides, -12);
            EXPECT_FALSE(after.sound);
            EXPECT_EQ(after.volume, 1.5f);
            // Shown in the reader's own form.
            EXPECT_EQ(Row<Vector3Value>(first).inputFields[1]->Text(), "-3" + point + "5");
            EXPECT_EQ(Row<FloatValue>(first + 1).inputField->Text(), "-2" + point + "75");
            EXPECT_EQ(Row<IntValue>(first + 2).inputField->Text(), "-12");
            EXPECT_FALSE(Row<BoolValue>(first + 3).inputField->IsOn());
            EXPECT_EQ(Row<SliderFloatValue>(first + 4).text->text, "1" + point + "5");
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Older versions wrote a 3-vector in the locale of the day: with a point or with a comma.
TEST_F(UIConfiguratorTest, AVectorStoredByAnOlderVersionReadsBackInEitherForm) {
    struct Case {
        std::string stored;
        Vec3 value;
    };
    // A vector's text may use a point or a comma, as long as it does not mix them. Elements such
    // as -1E-05 have neither and fit both. 1.234568E+07 reads as 12345680, not 12345678, since the
    // old text kept seven digits.
    const std::vector<Case> cases = {
        {"0.25|-3.5|1250.5", {0.25f, -3.5f, 1250.5f}},
        {"0,25|-3,5|1250,5", {0.25f, -3.5f, 1250.5f}},
        {"1.234568E+07|-1E-05|2", {12345680.0f, -1e-5f, 2.0f}},
        {"1,234568E+07|-1E-05|2", {12345680.0f, -1e-5f, 2.0f}},
        {"3|-4|5", {3.0f, -4.0f, 5.0f}},
    };
    for (const char* locale : Locales) {
        // Each locale stands on its own here, so a missing one drops its own cases and the rest
        // still run.
        if (!Installed(locale)) {
            continue;
        }
        const CultureScope reading(locale);
        for (const Case& test : cases) {
            store.SetString("rest", test.stored);
            // A new component per case, so a value left by the previous case cannot pass for this
            // one.
            auto& old = Create("Old").AddComponent<Tuned>();
            panel->ExtractConfigurations(old);
            EXPECT_EQ(old.rest, test.value) << test.stored << " under " << locale;
            // Read, not rewritten: the next edit stores the new form.
            EXPECT_EQ(store.GetString("rest"), test.stored);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UIConfiguratorTest, ABadStoredValueIsLoggedTheFieldKeepsItsValueAndEveryRowIsBuilt) {
    struct Case {
        std::string key;
        std::string type;
        RawValue value;
        std::string logged;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ten MiB of digits without a separator: one element when alone, and far past the float range
    // as the first of three.
    const std::string tooLong(10 * 1024 * 1024, '7');
    // The vector cases fail at different steps. "1|2|3|" ends in a bar and so has a fourth, empty
    // element; "0|1e39|0" has three, but 1e39 is past the largest float, about 3.4e38. The same
    // 1e39 stored as a number for radius comes back as inf and is refused as such. For sides, 1
    // shifted by 40 is far past the int range. The rest pair a key with an entry of another type,
    // which is refused even where it could convert, such as 12.0 for an int.
    const std::vector<Case> cases = {
        // The first field, so every row after it is at stake.
        {"offset", "string", "junk",
         "Vector3 parse error. Input string \"junk\" does not contain 3 elements."},
        {"offset", "string", "",
         "Vector3 parse error. Input string \"\" does not contain 3 elements."},
        {"offset", "string", "1|2",
         "Vector3 parse error. Input string \"1|2\" does not contain 3 elements."},
        {"offset", "string", "1|2|3|",
         "Vector3 parse error. Input string \"1|2|3|\" does not contain 3 elements."},
        {"offset", "string", "1|x|3",
         "Float parse error while trying to parse Vector3 element \"x\"."},
        {"offset", "string", "NaN|0|0",
         "Float parse error while trying to parse Vector3 element \"NaN\"."},
        {"offset", "string", "0|1e39|0",
         "Float parse error while trying to parse Vector3 element \"1e39\"."},
        {"offset", "string", "-Infinity|0|0",
         "Float parse error while trying to parse Vector3 element \"-Infinity\"."},
        // Forms of locales that group digits, never written by the game: ambiguous.
        {"offset", "string", "1,234.5|0|0",
         "Float parse error while trying to parse Vector3 element \"1,234.5\"."},
        {"offset", "string", "1.234,5|0|0",
         "Float parse error while trying to parse Vector3 element \"1.234,5\"."},
        {"offset", "string", "1\u202f234,5|0|0",
         "Float parse error while trying to parse Vector3 element \"1\u202f234,5\"."},
        {"offset", "string", "0,5|1.5|2",
         "Vector3 parse error. Input string \"0,5|1.5|2\" mixes decimal points and commas."},
        {"offset", "string", tooLong, "does not contain 3 elements."},
        {"offset", "string", tooLong + "|0|0", "Float parse error"},
        {"offset", "float", 1.0, "under \"offset\" is not text"},
        {"radius", "float", std::monostate{}, "under \"radius\" is nan"},
        {"radius", "float", 1e39, "under \"radius\" is inf"},
        {"radius", "float", -inf, "under \"radius\" is -inf"},
        {"radius", "string", "1.5", "under \"radius\" is not a float"},
        {"volume", "float", inf, "under \"volume\" is inf"},
        {"volume", "int", std::int64_t{1}, "under \"volume\" is not a float"},
        {"sides", "int", std::int64_t{1} << 40, "under \"sides\" is not an int"},
        {"sides", "float", 12.0, "under \"sides\" is not an int"},
        {"sound", "string", "true", "under \"sound\" is not an int"},
        {"sound", "float", nan, "under \"sound\" is not an int"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key + " as " + test.type + ": " + test.logged);
        store.DeleteAll();
        // Comes after DeleteAll, so this bad entry is the only one in the store and the other
        // fields must show their defaults.
        PutRaw(store.File(), test.key, test.type, test.value);
        // Drops the messages of earlier cases, since the warnings are counted below.
        log.Clear();
        const std::size_t first = Rows().size();
        auto& fresh = Create("Tuned").AddComponent<Tuned>();

        panel->ExtractConfigurations(fresh);

        EXPECT_EQ(Rows().size(), first + 7u);
        // Compared exactly, so it also catches a vector taken in part: "1|x|3" must not leave 1 in
        // x.
        EXPECT_EQ(fresh.offset, Vec3(1.0f / 3.0f, 2.0f, -3.0f));
        EXPECT_EQ(fresh.radius, 0.5f);
        EXPECT_EQ(fresh.sides, 30);
        EXPECT_TRUE(fresh.sound);
        EXPECT_EQ(fresh.volume, 0.25f);
        EXPECT_EQ(Row<Vector3Value>(first).inputFields[1]->Text(), "2");
        EXPECT_EQ(Row<FloatValue>(first + 1).inputField->Text(), "0.5");
        // Both of the volume's rows read its entry.
        ASSERT_EQ(log.Count(LogLevel::Warning), test.key == "volume" ? 2 : 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // The fatal count above guarantees an entry, so back() never meets an empty log.
        const std::string& line = log.Entries().back().message;
        // The printed line is cut to 400 characters, so a failure on the huge text does not flood
        // the output.
        EXPECT_NE(line.find(test.logged), std::string::npos) << line.substr(0, 400);
        EXPECT_NE(line.find("field \"" + test.key + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(store.File().string()), std::string::npos) << line;
        EXPECT_NE(line.find("the field keeps its value"), std::string::npos) << line;
        EXPECT_LT(line.size(), 1000u);  // never the whole of a huge text
        // The entry stays as it was until an edit replaces it.
        EXPECT_TRUE(store.Has(test.key));
        // GetString is asked just where text was stored as a string. For the other cases, Has
        // above is the check that the entry is still there.
        if (const auto* text = std::get_if<std::string>(&test.value);
            text && test.type == "string") {
            EXPECT_EQ(store.GetString(test.key), *text);
        }
    }
}

TEST_F(UIConfiguratorTest, OpeningPausesAndClosingSetsTheTimeScaleToOne) {
    panel->pauseTimescale = true;
    EXPECT_TRUE(panel->idleHolder->ActiveSelf());
    EXPECT_FALSE(panel->configurationsHolder->ActiveSelf());  // closed from its first frame
    // Neither 0 nor 1, so the checks below can tell pausing and closing apart from leaving the
    // scale alone. Closing gives 1, not the 0.5 from before.
    engine.GetTime().SetTimeScale(0.5f);

    panel->ShowConfigurations();
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_FALSE(panel->idleHolder->ActiveSelf());
    EXPECT_TRUE(panel->configurationsHolder->ActiveSelf());
    const double scaled = engine.GetTime().ScaledTime();
    StepFrames(10);
    // Ten frames were stepped, yet scaled time stands still because each delta is multiplied by 0.
    EXPECT_EQ(engine.GetTime().ScaledTime(), scaled);

    panel->ShowIdle();
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);

    // With pausing off, opening has to leave the game's own scale of 0.5 as it is.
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
    // Notes whether the panel is still open when the call arrives, which proves that subscribers
    // run before the closing and not after it.
    panel->OnRestartLevel.AddListener(
        [&] { calls.push_back(panel->configurationsHolder->ActiveSelf() ? "b while open" : "b"); });
    panel->ShowConfigurations();
    panel->RestartLevel();

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b while open"}));
    EXPECT_FALSE(panel->configurationsHolder->ActiveSelf());
}

TEST_F(UIConfiguratorTest, AValueTheFieldRefusesIsNeitherUsedNorStored) {
    // The setter takes 3 or more, so 2 is a sound int that the field itself turns down, unlike the
    // entries of the wrong type above.
    store.SetInt("sides", 2);  // stored by hand, out of range
    auto& ranged = Create("Ranged").AddComponent<Ranged>();
    panel->ExtractConfigurations(ranged);

    EXPECT_EQ(ranged.Sides(), 30);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Row<IntValue>(0).inputField->Text(), "30");
    EXPECT_TRUE(log.Contains("field \"sides\": the stored value under \"sides\" is refused"));

    Row<IntValue>(0).inputField->SetText("1");
    EXPECT_EQ(ranged.Sides(), 30);
    // Still the old 2: the refused 1 was not stored, and neither was the 30 the field kept.
    EXPECT_EQ(store.GetInt("sides"), 2);
    // An accepted edit goes to both places and so replaces the bad entry.
    Row<IntValue>(0).inputField->SetText("12");
    EXPECT_EQ(ranged.Sides(), 12);
    EXPECT_EQ(store.GetInt("sides"), 12);
}

// Rows report values of their own kind; a value of another kind is still a refusal the field
// makes, logged at the edit rather than thrown out of it, and never stored.
TEST_F(UIConfiguratorTest, AValueOfAnotherKindThanTheFieldIsNeitherUsedNorStored) {
    const std::optional<ComponentView> view =
        ComponentView::Of(*tuned, engine.System<ContentLibrary>().Components());
    ASSERT_TRUE(view);
    // Built by hand from the component, its view and the field, because the panel's rows would not
    // hand a float field an int.
    const TunedField radius(*tuned, *view, *view->FindField("radius"), TuningKind::Float);

    // Hand returns the refusal to its caller, while Change below logs it and returns nothing to
    // check. The int 3 is not converted to 3.0.
    EXPECT_EQ(radius.Hand(TuningValue(3)).Message(), "the value is of another kind than the field");
    radius.Change(TuningValue(3));
    EXPECT_EQ(tuned->radius, 0.5f);
    EXPECT_FALSE(store.Has("radius"));
    EXPECT_TRUE(
        log.Contains("Tuned on \"Tuned\", field \"radius\": the value is of another kind "
                     "than the field; the value is not used or stored"));

    // The same object takes a float at once, so the refusal came from the value's kind and left
    // nothing behind.
    radius.Change(TuningValue(0.75f));
    EXPECT_EQ(tuned->radius, 0.75f);
    EXPECT_EQ(store.GetFloat("radius"), 0.75f);
}

TEST_F(UIConfiguratorTest, TheLastPanelCreatedIsTheInstance) {
    EXPECT_EQ(UIConfigurator::Instance(engine), panel);
    // No frame is stepped before the check, so the new panel becomes the instance as it is added,
    // not when it starts. It has no holders or templates set, and becoming the instance must not
    // need them.
    auto& other = Create("Second").AddComponent<UIConfigurator>();
    EXPECT_EQ(UIConfigurator::Instance(engine), &other);
}

}  // namespace
}  // namespace tf::testing
