#pragma once

#include <string>

#include "platform/content/ComponentView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class Field;

// A marked field as the tuning panel hands it values: the stored one when its row is made, and
// every edit of the row after that.
class TunedField {
public:
    TunedField(Component& owner, const ComponentView& view, const Field& field, TuningKind kind);

    // Into the field; fails with why the field did not take the value (its setter refused it,
    // or it is of another kind than the field).
    Result<void> Hand(const TuningValue& value) const;
    // A row's edit: into the field first, so a value the field refuses is logged and never
    // stored, then into the store under the field's name. A store that cannot be written costs
    // the entry, not the edit. Nothing once the component is gone.
    void Change(const TuningValue& value) const;

    // The component and the field, for messages: Walker on "Level/Walker", field "speed".
    const std::string& Where() const { return where_; }

private:
    Ref<Component> owner_;
    ComponentView view_;
    const Field* field_;
    TuningKind kind_;
    std::string where_;
};

}  // namespace tf
