#pragma once

#include "tuning/TextValue.h"

namespace tf {

// The row for an int: a text input that reports each edit reading as an int.
class IntValue final : public TextValue<int> {
public:
    static const FieldTable& Fields();
};

}  // namespace tf
