/*
 * Fills one slider row and keeps it live. The range comes from the mark, the start value goes to
 * slider and label, and from then on a slider change goes to the callback first and to the label
 * second. Either widget may be absent; the other still gets its start value.
 */
#include "tuning/SliderFloatValue.h"

#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "tuning/TuningText.h"

namespace tf {

const FieldTable& SliderFloatValue::Fields() {
    static const FieldTable table = FieldTable::Extend<SliderFloatValue, PropertyValueBase>(
        Field("slider", &SliderFloatValue::slider), Field("text", &SliderFloatValue::text));
    return table;
}

void SliderFloatValue::Init(const std::string& propertyName, ValueChange onValueChange,
                            const TuningValue& initialValue, const TuningMark& attribute) {
    PropertyValueBase::Init(propertyName, onValueChange, initialValue, attribute);
    const float start = Expect<float>(initialValue);
    if (slider.Present()) {
        // The limits go in before the value, so the start is placed against the mark's range and
        // not the slider's former one.
        slider->SetMinValue(attribute.Min());
        slider->SetMaxValue(attribute.Max());
        slider->SetValueWithoutNotify(start);
    }
    // The label shows the start value itself, even where the slider has to sit at an end.
    if (text.Present()) {
        text->text = TuningText::FormatFloat(start);
    }
    if (slider.Present()) {
        // The listener owns a copy of the label reference and tests it on each change, as the
        // label can go before the slider.
        const Ref<Label> shown = text;
        slider->valueChanged.AddListener([onValueChange, shown](const float& value) {
            onValueChange(TuningValue(value));
            if (shown.Present()) {
                shown->text = TuningText::FormatFloat(value);
            }
        });
    }
}

}  // namespace tf
