#include "tuning/UIConfigurator.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/content/ComponentView.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/TuningFormatError.h"
#include "tuning/TuningText.h"
#include "tuning/Vector3Value.h"

namespace tf {
namespace {

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
         bar = text.find('|', from)) {
        parts.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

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

// The value as the store keeps it: floats and sliders as floats, ints as ints, bools as 1 or 0,
// 3-vectors as text.
void Store(Preferences& store, const std::string& key, TuningKind kind, const TuningValue& value) {
    switch (kind) {
        case TuningKind::Float:
        case TuningKind::SliderFloat:
            store.SetFloat(key, std::get<float>(value));
            break;
        case TuningKind::Int:
            store.SetInt(key, std::get<int>(value));
            break;
        case TuningKind::Bool:
            store.SetInt(key, std::get<bool>(value) ? 1 : 0);
            break;
        case TuningKind::Vector3:
            store.SetString(key, UIConfigurator::SerializeVector3(std::get<Vec3>(value)));
            break;
        case TuningKind::Plain:
            break;
    }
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
        Store(*store, key, kind, value);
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

std::string UIConfigurator::SerializeVector3(Vec3 vector) {
    return TuningText::FormatFloat(vector.x) + "|" + TuningText::FormatFloat(vector.y) + "|" +
           TuningText::FormatFloat(vector.z);
}

Vec3 UIConfigurator::DeserializeVector3(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtBars(text);
    if (parts.size() != 3) {
        throw TuningFormatError("Vector3 parse error. Input string \"" + std::string(text) +
                                "\" does not contain 3 elements.");
    }
    Vec3 vector(0.0f);
    for (int i = 0; i < 3; ++i) {
        const std::string_view part = parts[static_cast<std::size_t>(i)];
        const std::optional<float> value = TuningText::ParseFloat(part);
        if (!value) {
            throw TuningFormatError("Float parse error while trying to parse Vector3 element \"" +
                                    std::string(part) + "\".");
        }
        vector[i] = *value;
    }
    return vector;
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
    TuningValue loaded = Load(key, mark, *current);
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

TuningValue UIConfigurator::Load(const std::string& key, const TuningMark& mark,
                                 const TuningValue& current) const {
    if (store_ == nullptr) {
        return current;
    }
    switch (mark.Kind()) {
        case TuningKind::Float:
        case TuningKind::SliderFloat:
            return store_->GetFloat(key, std::get<float>(current));
        case TuningKind::Int:
            return store_->GetInt(key, std::get<int>(current));
        case TuningKind::Bool:
            return store_->GetInt(key, std::get<bool>(current) ? 1 : 0) == 1;
        case TuningKind::Vector3: {
            // With nothing stored the field keeps its exact value: its text form holds only
            // seven digits.
            const std::string own = SerializeVector3(std::get<Vec3>(current));
            const std::string stored = store_->GetString(key, own);
            return stored == own ? current : TuningValue(DeserializeVector3(stored));
        }
        case TuningKind::Plain:
            break;
    }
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
