/*
 * Fills three text inputs from a starting vector and reports the full vector whenever one is
 * edited. The inputs' text is the only copy of the current value: Init writes it, and each edit
 * makes Read parse it back.
 */
#include "tuning/Vector3Value.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/TextInput.h"
#include "tuning/TuningText.h"

namespace tf {

const FieldTable& Vector3Value::Fields() {
    static const FieldTable table = FieldTable::Extend<Vector3Value, PropertyValueBase>(
        Field("inputFields", &Vector3Value::inputFields));
    return table;
}

void Vector3Value::Init(const std::string& propertyName, ValueChange onValueChange,
                        const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    const Vec3 start = Expect<Vec3>(initialValue);
    // The listeners test this handle first, so an edit that arrives once the row is no longer
    // present reports nothing.
    const Ref<Vector3Value> self(this);
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= inputFields.size()) {
            throw std::out_of_range(Where("inputFields") + ": expected 3 text inputs, got " +
                                    std::to_string(inputFields.size()));
        }
        if (!inputFields[index].Present()) {
            continue;
        }
        // Filling without notifying keeps the starting value from being reported as an edit.
        inputFields[index]->SetTextWithoutNotify(TuningText::FormatFloat(start[i]));
        inputFields[index]->valueChanged.AddListener([self, onValueChange](const std::string&) {
            if (self.Present()) {
                onValueChange(TuningValue(self->Read()));
            }
        });
    }
}

Vec3 Vector3Value::Read() const {
    Vec3 value(0.0f);
    for (int i = 0; i < 3; ++i) {
        const Ref<TextInput>& input = inputFields[static_cast<std::size_t>(i)];
        if (input.Present()) {
            // Texts "1", "abc" and "2.5" give (1, 0, 2.5); an input that isn't present also leaves
            // its 0.
            value[i] = TuningText::ParseFloat(input->Text()).value_or(0.0f);
        }
    }
    return value;
}

}  // namespace tf
