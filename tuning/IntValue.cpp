#include "tuning/IntValue.h"

#include "platform/fields/FieldTable.h"
#include "platform/ui/TextInput.h"
#include "tuning/TuningText.h"

namespace tf {

const FieldTable& IntValue::Fields() {
    static const FieldTable table =
        FieldTable::Extend<IntValue, PropertyValueBase>(Field("inputField", &IntValue::inputField));
    return table;
}

void IntValue::Init(const std::string& propertyName, ValueChange onValueChange,
                    const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    if (!inputField.Present()) {
        return;
    }
    inputField->SetTextWithoutNotify(TuningText::FormatInt(Expect<int>(initialValue)));
    inputField->valueChanged.AddListener([onValueChange](const std::string& text) {
        if (const std::optional<int> value = TuningText::ParseInt(text)) {
            onValueChange(TuningValue(*value));
        }
    });
}

}  // namespace tf
