#pragma once

#include "platform/core/Math.h"

namespace tf {

// A half-line in world units: where it starts and the way it goes (any length but zero).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace tf
