/*
 * Connects a toggle to the row's callback: Init lets the base set the title, shows the start
 * value, then listens for switches.
 */
#include "tuning/BoolValue.h"

#include "platform/fields/FieldTable.h"
#include "platform/ui/Toggle.h"

namespace tf {

const FieldTable& BoolValue::Fields() {
    static const FieldTable table = FieldTable::Extend<BoolValue, PropertyValueBase>(
        Field("inputField", &BoolValue::inputField));
    return table;
}

void BoolValue::Init(const std::string& propertyName, ValueChange onValueChange,
                     const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    // A row without a toggle keeps just its title, and its start value's kind goes unchecked.
    if (!inputField.Present()) {
        return;
    }
    // Set silently and before the listener is added.
    inputField->SetIsOnWithoutNotify(Expect<bool>(initialValue));
    inputField->valueChanged.AddListener(
        [onValueChange](const bool& on) { onValueChange(TuningValue(on)); });
}

}  // namespace tf
