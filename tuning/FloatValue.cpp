#include "tuning/FloatValue.h"

#include "platform/fields/FieldTable.h"
#include "platform/ui/TextInput.h"
#include "tuning/TuningText.h"

namespace tf {

const FieldTable& FloatValue::Fields() {
    static const FieldTable table = FieldTable::Extend<FloatValue, PropertyValueBase>(
        Field("inputField", &FloatValue::inputField));
    return table;
}

void FloatValue::Init(const std::string& propertyName, ValueChange onValueChange,
                      const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    if (!inputField.Present()) {
        return;
    }
    inputField->SetTextWithoutNotify(TuningText::FormatFloat(Expect<float>(initialValue)));
    inputField->valueChanged.AddListener([onValueChange](const std::string& text) {
        if (const std::optional<float> value = TuningText::ParseFloat(text)) {
            onValueChange(TuningValue(*value));
        }
    });
}

}  // namespace tf
