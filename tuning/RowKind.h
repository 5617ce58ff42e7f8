#pragma once

#include "platform/content/ContentResult.h"
#include "platform/content/TemplateRef.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class Preferences;
class PropertyValueBase;
class SceneObject;
class TuningEntry;
class UIConfigurator;

// What the tuning panel does for one kind of mark: the row component it makes, the panel's
// template that row comes from, and how the field's entry in the preference store is read and
// written. One constant table holds a RowKind for every TuningKind; the panel and the entries
// look a kind up there rather than each telling the kinds apart.
struct RowKind {
    using Load = ContentResult<TuningValue> (TuningEntry::*)(const Preferences& store,
                                                             const TuningValue& current) const;
    using Store = void (TuningEntry::*)(Preferences& store, const TuningValue& value) const;

    TuningKind kind;
    // The row component on the template's root, as content names it.
    const char* typeName;
    // The panel's template for the kind's rows; nullptr for the base mark, which has no row.
    TemplateRef UIConfigurator::*rowTemplate;
    // The row on a made template's root, or nullptr.
    PropertyValueBase* (*rowOn)(SceneObject& root);
    // nullptr for the base mark, which has no entry: reading gives the field's own value.
    Load load;
    Store store;

    static const RowKind& Of(TuningKind kind);
};

}  // namespace tf
