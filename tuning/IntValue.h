#pragma once

#include "platform/core/Ref.h"
#include "tuning/PropertyValueBase.h"

namespace tf {

class TextInput;

// A row for an int: a text input; every edit that reads as an int is reported, other text is
// left as typed and reports nothing.
class IntValue final : public PropertyValueBase {
public:
    static const FieldTable& Fields();

    Ref<TextInput> inputField;

    void Init(const std::string& propertyName, ValueChange onValueChange,
              const TuningValue& initialValue, const TuningMark& attribute) override;
};

}  // namespace tf
