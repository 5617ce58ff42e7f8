/*
 * Builds the rows of the tuning panel and opens and closes it. ExtractConfigurations walks a
 * component's marked fields and calls Expose for each mark that has a row. Expose loads the stored
 * value, makes the row, hands the value to the field and fills the row last, so the row shows what
 * the field really took. A bad stored value or template is logged and the walk goes on, while a
 * mark that does not fit its field throws.
 */
#include "tuning/UIConfigurator.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "flow/Persistence.h"
#include "platform/content/ComponentView.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentResult.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/fields/ContentError.h"
#include "platform/fields/FieldTable.h"
#include "tuning/PropertyValueBase.h"
#include "tuning/RowKind.h"
#include "tuning/TunedField.h"
#include "tuning/TuningEntry.h"

namespace tf {

const FieldTable& UIConfigurator::Fields() {
    using U = UIConfigurator;
    static const FieldTable table = FieldTable::Of<U>(
        Field("OnRestartLevel", &U::OnRestartLevel), Field("pauseTimescale", &U::pauseTimescale),
        Field("configurationsHolder", &U::configurationsHolder),
        Field("idleHolder", &U::idleHolder), Field("propertiesContainer", &U::propertiesContainer),
        Field("floatValueTemplate", &U::floatValueTemplate),
        Field("intValueTemplate", &U::intValueTemplate),
        Field("sliderFloatTemplate", &U::sliderFloatTemplate),
        Field("boolValueTemplate", &U::boolValueTemplate),
        Field("vector3ValueTemplate", &U::vector3ValueTemplate),
        Method("ShowConfigurations", &U::ShowConfigurations), Method("ShowIdle", &U::ShowIdle),
        Method("RestartLevel", &U::RestartLevel));
    return table;
}

UIConfigurator* UIConfigurator::Instance(const Engine& engine) {
    return SingleInstance<UIConfigurator>::Of(engine);
}

void UIConfigurator::Awake() {
    SingleInstance<UIConfigurator>::In(GetEngine()) = Ref<UIConfigurator>(this);
    // Rows placed in the content are only there to look at while authoring.
    if (propertiesContainer.Present()) {
        // Rows made before this point would be destroyed too, so ExtractConfigurations has to come
        // after Awake.
        for (SceneObject* child : propertiesContainer->Children()) {
            GetScene().Destroy(*child);
        }
    }
}

void UIConfigurator::Start() {
    // Starting closed also sets the time scale to 1 when pauseTimescale is on.
    ShowIdle();
}

void UIConfigurator::ShowConfigurations() {
    if (pauseTimescale) {
        GetEngine().GetTime().SetTimeScale(0.0f);
    }
    SetOpen(true);
}

void UIConfigurator::ShowIdle() {
    if (pauseTimescale) {
        GetEngine().GetTime().SetTimeScale(1.0f);
    }
    SetOpen(false);
}

void UIConfigurator::SetOpen(bool open) {
    if (idleHolder.Present()) {
        idleHolder->SetActive(!open);
    }
    if (configurationsHolder.Present()) {
        configurationsHolder->SetActive(open);
    }
}

void UIConfigurator::RestartLevel() {
    // When this is called from the open panel, the listeners run with the panel still showing and,
    // with pauseTimescale, time still stopped; ShowIdle ends both afterwards.
    OnRestartLevel.Invoke();
    ShowIdle();
}

void UIConfigurator::ExtractConfigurations(Component& o) {
    const std::optional<ComponentView> view =
        ComponentView::Of(o, GetEngine().System<ContentLibrary>().Components());
    if (!view) {
        Log::Error("UIConfigurator: " + o.TypeName() +
                   " is not a registered component; it has no fields to tune");
        return;
    }
    for (const Field& field : view->Type().Fields().Fields()) {
        // A field with two marks gets two rows, which share the field and, as the key is the
        // field's name, one store entry.
        for (const TuningMark& mark : field.Marks()) {
            // The base mark has no row.
            if (RowKind::Of(mark.Kind()).rowTemplate != nullptr) {
                Expose(o, *view, field, mark);
            }
        }
    }
}

void UIConfigurator::Expose(Component& o, const ComponentView& view, const Field& field,
                            const TuningMark& mark) {
    const TunedField tuned(o, view, field, mark.Kind());
    const std::optional<TuningValue> current = view.Get(field);
    // Later steps rely on this check: `current` is the fallback when nothing is stored, and
    // reading a 3-vector entry unpacks it as a Vec3. The exception also leaves
    // ExtractConfigurations, so the marks after this one get no row.
    if (!current || !field.Access().Takes(mark.Kind())) {
        throw std::invalid_argument("invalid cast: " + tuned.Where() +
                                    " is not of the kind its tuning mark shows");
    }
    TuningValue loaded = Load(o, field, mark, *current);
    PropertyValueBase* row = MakeRow(tuned.Where(), mark.Kind());
    // The row is made before the value is handed over, so a field whose row fails keeps its own
    // value and the stored one is not applied.
    if (row == nullptr) {
        return;
    }
    // This runs with nothing stored as well; the field is then set to the value it already has.
    if (const Result<void> handed = tuned.Hand(loaded); !handed) {
        // A stored value the game refuses: the field keeps its own, and the entry stays for
        // the next edit to replace.
        Log::Warning("UIConfigurator: " + tuned.Where() + ": the stored value under \"" +
                     field.Name() + "\" is refused (" + handed.Message() +
                     "); the field keeps its value");
        // Read anew, so the row starts from what the field holds after the refusal.
        loaded = *view.Get(field);
    }
    // The callback holds its own copy of `tuned`, so edits work long after this call returns. A
    // name on the mark changes just the name given to the row; the store key and the messages keep
    // the field's name.
    row->Init(
        mark.Name().empty() ? field.Name() : mark.Name(),
        [tuned](const TuningValue& value) { tuned.Change(value); }, loaded, mark);
}

Preferences* UIConfigurator::Store() const {
    return Persistence::Store(GetEngine());
}

// A stored value that cannot be used costs the field nothing: it keeps its value, gets its row,
// and the entry stays for the next edit to replace.
TuningValue UIConfigurator::Load(const Component& o, const Field& field, const TuningMark& mark,
                                 const TuningValue& current) const {
    Preferences* store = Store();
    if (store == nullptr) {
        return current;
    }
    // The key holds no component name, so fields of the same name on two components read one
    // entry.
    const ContentResult<TuningValue> stored =
        TuningEntry(field.Name(), mark.Kind()).Read(*store, current);
    if (stored) {
        return stored.Value();
    }
    ContentError error = stored.Errors().front();
    error.objectPath = o.HasObject() ? o.Object().Path() : std::string();
    error.component = o.TypeName();
    // Stored data, not a fault of the game: a warning, like a stored value the field refuses.
    Log::Warning("UIConfigurator: " + error.ToString() + "; the field keeps its value");
    return current;
}

// A template that is missing or broken costs its rows, never the panel.
PropertyValueBase* UIConfigurator::MakeRow(const std::string& where, TuningKind kind) {
    const RowKind& rowKind = RowKind::Of(kind);
    // The table holds a pointer to a member, which `this->*` turns into this panel's own template.
    // It must not be null here; ExtractConfigurations has already left out the kinds without one.
    const TemplateRef& rowTemplate = this->*rowKind.rowTemplate;
    const std::string problem = Where() + ": no row for " + where + ": ";
    if (rowTemplate.Empty()) {
        Log::Error(problem + "no " + rowKind.typeName + " template is set");
        return nullptr;
    }
    // Without a container the rows go under the panel's own object.
    auto made = rowTemplate.Instantiate(propertiesContainer.Present() ? propertiesContainer.Get()
                                                                      : &Object());
    if (!made) {
        Log::Error(problem + Describe(made.Errors()));
        return nullptr;
    }
    PropertyValueBase* row = rowKind.rowOn(*made.Value());
    if (row == nullptr) {
        Log::Error(problem + rowTemplate.Path() + ": its root has no " + rowKind.typeName);
        // The copy is already in the scene, so it is removed again; the null row returned below
        // makes Expose stop.
        GetScene().Destroy(*made.Value());
    }
    return row;
}

}  // namespace tf
