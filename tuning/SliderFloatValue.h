#pragma once

#include "platform/core/Ref.h"
#include "tuning/PropertyValueBase.h"

namespace tf {

class Label;
class Slider;

// A row for a float between the mark's Min and Max: a slider reporting every step, and a label
// showing its value.
class SliderFloatValue final : public PropertyValueBase {
public:
    static const FieldTable& Fields();

    Ref<Slider> slider;
    Ref<Label> text;

    void Init(const std::string& propertyName, ValueChange onValueChange,
              const TuningValue& initialValue, const TuningMark& attribute) override;
};

}  // namespace tf
