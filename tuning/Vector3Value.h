#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "tuning/PropertyValueBase.h"

namespace tf {

class TextInput;

// A row for a 3-vector: three text inputs for x, y and z. Every edit of any of them reports the
// whole vector, a component whose text does not read as a float counting as 0; the text is left
// as typed.
class Vector3Value final : public PropertyValueBase {
public:
    static const FieldTable& Fields();

    // x, y and z, in that order.
    std::vector<Ref<TextInput>> inputFields;

    // Throws std::out_of_range, after filling the inputs it has, when there are fewer than three.
    void Init(const std::string& propertyName, ValueChange onValueChange,
              const TuningValue& initialValue, const TuningMark& attribute) override;

private:
    Vec3 Read() const;
};

}  // namespace tf
