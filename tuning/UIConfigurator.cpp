#include "tuning/UIConfigurator.h"

#include <exception>
#include <stdexcept>

#include "platform/content/ComponentView.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentResult.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/ContentError.h"
#include "platform/fields/FieldTable.h"
#include "platform/store/Preferences.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/TuningEntry.h"
#include "tuning/Vector3Value.h"

namespace tf {
namespace {

// The row component a kind's template must carry.
PropertyValueBase* RowOn(SceneObject& root, TuningKind kind) {
    switch (kind) {
        case TuningKind::Float:
            return root.FindComponent<FloatValue>();
        case TuningKind::Int:
            return root.FindComponent<IntValue>();
        case TuningKind::SliderFloat:
            return root.FindComponent<SliderFloatValue>();
        case TuningKind::Bool:
            return root.FindComponent<BoolValue>();
        case TuningKind::Vector3:
            return root.FindComponent<Vector3Value>();
        case TuningKind::Plain:
            break;
    }
    return nullptr;
}

const char* RowTypeName(TuningKind kind) {
    switch (kind) {
        case TuningKind::Float:
            return "FloatValue";
        case TuningKind::Int:
            return "IntValue";
        case TuningKind::SliderFloat:
            return "SliderFloatValue";
        case TuningKind::Bool:
            return "BoolValue";
        case TuningKind::Vector3:
            return "Vector3Value";
        case TuningKind::Plain:
            break;
    }
    return "PropertyValueBase";
}

// A row's edit: into the field first, so a value the field refuses is never stored, then into
// the store. A store that cannot be written costs the entry, not the edit.
void Change(const ComponentView& target, const Field& field, TuningKind kind,
            const std::string& key, const std::string& where, const TuningValue& value) {
    try {
        target.Set(field, value);
    } catch (const std::exception& error) {
        Log::Warning("UIConfigurator: " + where + ": " + error.what() +
                     "; the value is not used or stored");
        return;
    }
    Preferences* store = UIConfigurator::Store();
    if (store == nullptr) {
        return;
    }
    try {
        TuningEntry(key, kind).Write(*store, value);
    } catch (const PreferencesError& error) {
        Log::Error("UIConfigurator: " + where + ": the value is in use but not stored under \"" +
                   key + "\": " + error.what());
    }
}

}  // namespace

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

void UIConfigurator::Awake() {
    instance_ = Ref<UIConfigurator>(this);
    // Rows placed in the content are only there to look at while authoring.
    if (propertiesContainer.Present()) {
        for (SceneObject* child : propertiesContainer->Children()) {
            GetScene().Destroy(*child);
        }
    }
}

void UIConfigurator::Start() {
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
        for (const TuningMark& mark : field.Marks()) {
            if (mark.Kind() != TuningKind::Plain) {
                Expose(o, *view, field, mark);
            }
        }
    }
}

void UIConfigurator::Expose(Component& o, const ComponentView& view, const Field& field,
                            const TuningMark& mark) {
    const std::optional<TuningValue> current = view.Get(field);
    if (!current || !field.Access().Takes(mark.Kind())) {
        throw std::invalid_argument("invalid cast: " + Where(o, field) +
                                    " is not of the kind its tuning mark shows");
    }
    const std::string& key = field.Name();
    TuningValue loaded = Load(o, field, mark, *current);
    PropertyValueBase* row = MakeRow(o, field, mark);
    if (row == nullptr) {
        return;
    }
    try {
        view.Set(field, loaded);
    } catch (const std::exception& error) {
        // A stored value the game refuses: the field keeps its own, and the entry stays for
        // the next edit to replace.
        Log::Warning("UIConfigurator: " + Where(o, field) + ": the stored value under \"" + key +
                     "\" is refused (" + error.what() + "); the field keeps its value");
        loaded = *view.Get(field);
    }
    const Ref<Component> owner(o);
    const ComponentView target = view;
    const TuningKind kind = mark.Kind();
    const std::string where = Where(o, field);
    const Field* written = &field;
    row->Init(
        mark.Name().empty() ? field.Name() : mark.Name(),
        [owner, target, written, kind, key, where](const TuningValue& value) {
            if (owner.Present()) {
                Change(target, *written, kind, key, where, value);
            }
        },
        loaded, mark);
}

// A stored value that cannot be used costs the field nothing: it keeps its value, gets its row,
// and the entry stays for the next edit to replace.
TuningValue UIConfigurator::Load(const Component& o, const Field& field, const TuningMark& mark,
                                 const TuningValue& current) const {
    if (store_ == nullptr) {
        return current;
    }
    const ContentResult<TuningValue> stored =
        TuningEntry(field.Name(), mark.Kind()).Read(*store_, current);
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

const TemplateRef& UIConfigurator::TemplateOf(TuningKind kind) const {
    switch (kind) {
        case TuningKind::Int:
            return intValueTemplate;
        case TuningKind::SliderFloat:
            return sliderFloatTemplate;
        case TuningKind::Bool:
            return boolValueTemplate;
        case TuningKind::Vector3:
            return vector3ValueTemplate;
        case TuningKind::Float:
        case TuningKind::Plain:
            break;
    }
    return floatValueTemplate;
}

// A template that is missing or broken costs its rows, never the panel.
PropertyValueBase* UIConfigurator::MakeRow(const Component& o, const Field& field,
                                           const TuningMark& mark) {
    const TemplateRef& rowTemplate = TemplateOf(mark.Kind());
    const std::string problem =
        "UIConfigurator on \"" + Object().Path() + "\": no row for " + Where(o, field) + ": ";
    if (rowTemplate.Empty()) {
        Log::Error(problem + "no " + RowTypeName(mark.Kind()) + " template is set");
        return nullptr;
    }
    auto made = rowTemplate.Instantiate(propertiesContainer.Present() ? propertiesContainer.Get()
                                                                      : &Object());
    if (!made) {
        Log::Error(problem + Describe(made.Errors()));
        return nullptr;
    }
    PropertyValueBase* row = RowOn(*made.Value(), mark.Kind());
    if (row == nullptr) {
        Log::Error(problem + rowTemplate.Path() + ": its root has no " + RowTypeName(mark.Kind()));
        GetScene().Destroy(*made.Value());
    }
    return row;
}

std::string UIConfigurator::Where(const Component& o, const Field& field) const {
    return o.TypeName() + " on \"" + (o.HasObject() ? o.Object().Path() : std::string()) +
           "\", field \"" + field.Name() + "\"";
}

}  // namespace tf
