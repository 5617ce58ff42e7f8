#pragma once

#include <variant>

#include "platform/core/Math.h"

namespace tf {

// A field value as the tuning panel moves it: one of the four kinds a field can be tuned as.
using TuningValue = std::variant<bool, int, float, Vec3>;

}  // namespace tf
