/*
 * Gives a shape sink one sphere, scaled with its object, and warns when the sink drops it.
 */
#include "platform/physics3d/SphereCollider3D.h"
#include "platform/physics/FieldCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

void SphereCollider3D::BuildShape(ShapeSink3D& sink, const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    // A sphere cannot stretch, so radius 0.5 under scale (1, -3, 2) becomes 1.5.
    const float largest = std::max({size.x, size.y, size.z});
    if (!sink.AddSphere(Offset() * scale, Radius() * largest)) {
        Log::Warning(FieldCheck::Error(*this, "radius",
                                       "with the object's scale leaves no volume; no shape"));
    }
}

}  // namespace tf
