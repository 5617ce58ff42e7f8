#pragma once

#include "platform/core/Ref.h"
#include "tuning/PropertyValueBase.h"

namespace tf {

class TextInput;

// A row for a number of type T (int or float): a text input; every edit that reads as a T in
// the device's culture is reported, other text is left as typed and reports nothing. The int
// and float rows are this and differ only in their type.
template <class T>
class TextValue : public PropertyValueBase {
public:
    static const FieldTable& Fields();

    Ref<TextInput> inputField;

    void Init(const std::string& propertyName, ValueChange onValueChange,
              const TuningValue& initialValue, const TuningMark& attribute) override;
};

extern template class TextValue<int>;
extern template class TextValue<float>;

}  // namespace tf
