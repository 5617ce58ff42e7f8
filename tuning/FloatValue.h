#pragma once

#include "tuning/TextValue.h"

namespace tf {

// The row for a float: a text input that reports each edit reading as a float.
class FloatValue final : public TextValue<float> {
public:
    static const FieldTable& Fields();
};

}  // namespace tf
