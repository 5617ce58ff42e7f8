#pragma once

#include <limits>

#include "platform/core/Math.h"

namespace tf {

class FieldTable;

// An axis-aligned box by its centre and half size. The default box is endless on every axis.
struct AxisBox {
    static const FieldTable& Fields();

    Vec3 centre{0.0f};
    // Half the size on each axis.
    Vec3 extents{std::numeric_limits<float>::infinity()};

    Vec3 Min() const { return centre - extents; }
    Vec3 Max() const { return centre + extents; }
    // Each axis on its own: below the minimum becomes the minimum, above the maximum the maximum.
    Vec3 Clamp(Vec3 point) const;
};

}  // namespace tf
