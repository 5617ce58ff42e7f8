#pragma once

#include <string>

#include "platform/content/ContentEvent.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class Component;
class ComponentView;
class Engine;
class Field;
class FieldTable;
class Preferences;
class PropertyValueBase;
class SceneObject;

// The in-game tuning panel. A component hands itself to ExtractConfigurations and gets a row
// for every marked field, filled from the preference store (the field's own value as default);
// from then on every edit goes into the field and into the store under the field's name, so
// tuned values outlive the program. Closed, the idle holder (an open button) shows; open, the
// configurations holder with the rows does, and with pauseTimescale the game's time stands
// still.
class UIConfigurator final : public Behaviour {
public:
    static const FieldTable& Fields();

    // Called by RestartLevel, in order; code adds to it (the gameplay manager's reset).
    ContentEvent OnRestartLevel;
    // Opening sets the time scale to 0 and closing sets it to 1 (not to what it was).
    bool pauseTimescale = false;
    Ref<SceneObject> configurationsHolder;
    Ref<SceneObject> idleHolder;
    // Rows are made under it, in order.
    Ref<SceneObject> propertiesContainer;
    // The row template of each mark kind (the row kinds' table names which).
    TemplateRef floatValueTemplate;
    TemplateRef intValueTemplate;
    TemplateRef sliderFloatTemplate;
    TemplateRef boolValueTemplate;
    TemplateRef vector3ValueTemplate;

    // The panel created last in `engine` (absent once it is destroyed).
    static UIConfigurator* Instance(const Engine& engine);
    // Where tuned values are kept: the preference store of the panel's engine (Persistence's);
    // without one they are kept for this run only.
    Preferences* Store() const;

    // A row for every marked field of the component, in declared order, one per mark. A stored
    // value that cannot be used is logged, naming the store, the field and its key; that field
    // keeps its own value and every row is made.
    void ExtractConfigurations(Component& o);
    void ShowConfigurations();
    void ShowIdle();
    // Every OnRestartLevel listener, then ShowIdle.
    void RestartLevel();

    void Awake() override;
    void Start() override;

private:
    void Expose(Component& o, const ComponentView& view, const Field& field,
                const TuningMark& mark);
    TuningValue Load(const Component& o, const Field& field, const TuningMark& mark,
                     const TuningValue& current) const;
    // `where` names the component and the field the row is for.
    PropertyValueBase* MakeRow(const std::string& where, TuningKind kind);
    void SetOpen(bool open);
};

}  // namespace tf
