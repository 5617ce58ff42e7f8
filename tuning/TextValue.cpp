/*
 * Fills a text row with the formatted start value and passes on the edits that parse. Format and
 * Parse choose their form by T, so one body serves both number types.
 */
#include "tuning/TextValue.h"

#include <optional>

#include "platform/fields/FieldTable.h"
#include "platform/ui/TextInput.h"
#include "tuning/TuningText.h"

namespace tf {

template <class T>
const FieldTable& TextValue<T>::Fields() {
    static const FieldTable table = FieldTable::Extend<TextValue, PropertyValueBase>(
        Field("inputField", &TextValue::inputField));
    return table;
}

template <class T>
void TextValue<T>::Init(const std::string& propertyName, ValueChange onValueChange,
                        const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    if (!inputField.Present()) {
        return;
    }
    inputField->SetTextWithoutNotify(TuningText::Format(Expect<T>(initialValue)));
    inputField->valueChanged.AddListener([onValueChange](const std::string& text) {
        // Half-typed text such as "-" parses to nullopt, so the last good value stays in use.
        if (const std::optional<T> value = TuningText::Parse<T>(text)) {
            onValueChange(TuningValue(*value));
        }
    });
}

// The bodies live in this source file, so the instantiations the header declares extern must be
// made here.
template class TextValue<int>;
template class TextValue<float>;

}  // namespace tf
