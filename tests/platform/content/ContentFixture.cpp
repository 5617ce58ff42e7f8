/*
 * Supplies the components, records and fixture that the content tests load from JSON. Each Fields
 * function describes a type's members to the content system, and the ContentTest constructor
 * registers components and records under the names that "type" uses in a template. Build then
 * takes text through Parse and Instantiate and returns the root object. Probe's waking and
 * Counter's hits go into two process-wide lists, which the constructor empties so that one test
 * can't see another's entries.
 */
#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {

// The function-local static builds the table on the first call and hands out the same object
// afterwards, so it doesn't depend on the order in which other statics are set up.
const FieldTable& Waypoint::Fields() {
    static const FieldTable table =
        FieldTable::Of<Waypoint>(Field("point", &Waypoint::point), Field("wait", &Waypoint::wait),
                                 Field("marker", &Waypoint::marker));
    return table;
}

const FieldTable& Step::Fields() {
    static const FieldTable table = FieldTable::Of<Step>(Field("delay", &Step::delay));
    return table;
}

// Extend carries Step's "delay" over, so a Jump in content accepts both "delay" and "height".
const FieldTable& Jump::Fields() {
    static const FieldTable table = FieldTable::Extend<Jump, Step>(Field("height", &Jump::height));
    return table;
}

const FieldTable& Say::Fields() {
    static const FieldTable table = FieldTable::Extend<Say, Step>(Field("line", &Say::line));
    return table;
}

std::vector<AwakeRecord>& Awakened() {
    static std::vector<AwakeRecord> records;
    return records;
}

// The component view lists flag, count, speed and offset in this order; the Plain mark on label
// keeps it out of that list. A repeated name, or a mark that doesn't fit its member's type, throws
// when the table is built.
const FieldTable& Probe::Fields() {
    static const FieldTable table = FieldTable::Of<Probe>(
        Field("flag", &Probe::flag, TuningMark::Bool("Flag")),
        Field("count", &Probe::count, TuningMark::Int()),
        Field("speed", &Probe::speed, TuningMark::SliderFloat("Speed", 0.0f, 5.0f)),
        Field("label", &Probe::label, TuningMark::Plain("ignored")), Field("mood", &Probe::mood),
        Field("size", &Probe::size), Field("offset", &Probe::offset, TuningMark::Vector3("Offset")),
        Field("turn", &Probe::turn), Field("tint", &Probe::tint), Field("curve", &Probe::curve),
        Field("gradient", &Probe::gradient), Field("target", &Probe::target),
        Field("buddy", &Probe::buddy), Field("anything", &Probe::anything),
        Field("helper", &Probe::helper), Field("spawn", &Probe::spawn),
        Field("texture", &Probe::texture), Field("counts", &Probe::counts),
        Field("path", &Probe::path), Field("steps", &Probe::steps),
        Field("clicked", &Probe::clicked));
    return table;
}

// Takes a snapshot of the references at waking time, so a test can tell whether they were already
// bound by then.
void Probe::Awake() {
    Awakened().push_back({Object().Path(), target.Present(), buddy.Present(), count});
}

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The count belongs to this object, while the journal keeps the order of hits across all Counters;
// Reset clears only the count.
void Counter::Hit() {
    ++hits;
    Journal().push_back(tag);
}

const FieldTable& Counter::Fields() {
    static const FieldTable table =
        FieldTable::Of<Counter>(Field("tag", &Counter::tag), Method("Hit", &Counter::Hit),
                                Method("Reset", &Counter::Reset));
    return table;
}

const FieldTable& Panel::Fields() {
    static const FieldTable table = FieldTable::Of<Panel>(
        Field("fade", &Panel::fade, TuningMark::Float("Fade")), Method("Show", &Panel::Show));
    return table;
}

const FieldTable& WinPanel::Fields() {
    static const FieldTable table = FieldTable::Extend<WinPanel, Panel>(
        Field("stars", &WinPanel::stars, TuningMark::Int("Stars")),
        Method("Continue", &WinPanel::Continue));
    return table;
}

ContentTest::ContentTest() : library(engine.System<ContentLibrary>()) {
    library.SetRoot(folder.Path());
    library.Components().Register<Probe>("Probe");
    library.Components().Register<Counter>("Counter");
    library.Components().Register<Panel>("Panel");
    library.Components().Register<WinPanel>("WinPanel");
    library.Records().Register<Jump, Step>("Jump");
    library.Records().Register<Say, Step>("Say");
    Awakened().clear();
    Journal().clear();
}

ContentTest::~ContentTest() = default;

void ContentTest::WriteFile(const std::string& path, const std::string& text) const {
    const auto full = folder.Path() / path;
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps line ends as given, which tests of error positions rely on. The temporary
    // stream closes at the end of the statement, so the file is complete before anything loads it.
    std::ofstream(full, std::ios::binary) << text;
}

// Nothing is written to disk: "test.json" is just the file name that errors from this text carry.
ContentResult<std::shared_ptr<const Template>> ContentTest::Parse(const std::string& text) {
    return library.ParseTemplate("test.json", text);
}

SceneObject& ContentTest::Build(const std::string& text) {
    auto parsed = Parse(text);
    EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    auto built = parsed.Value()->Instantiate();
    EXPECT_TRUE(built.Ok()) << Describe(built.Errors());
    return *built.Value();
}

// A failed parse marks the test as failed and yields a default value, because an ASSERT can't be
// used in a function that returns something.
ContentValue ContentTest::Json(const std::string& text) {
    auto parsed = JsonText::Parse(text, "expected");
    EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    return parsed.Ok() ? parsed.Value() : ContentValue();
}

}  // namespace tf::testing
