#pragma once

#include "platform/core/Ref.h"
#include "tuning/PropertyValueBase.h"

namespace tf {

class Toggle;

// A row for a bool: a toggle that reports each switch.
class BoolValue final : public PropertyValueBase {
public:
    static const FieldTable& Fields();

    Ref<Toggle> inputField;

    void Init(const std::string& propertyName, ValueChange onValueChange,
              const TuningValue& initialValue, const TuningMark& attribute) override;
};

}  // namespace tf
