/*
 * Hands the sink a box scaled with its object, as half extents: a size of 2 at scale -3 gives a
 * half extent of 3.
 */
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics/FieldCheck.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

void BoxCollider3D::BuildShape(ShapeSink3D& sink, const Vec3& scale) const {
    if (!sink.AddBox(Offset() * scale, Size() * glm::abs(scale) * 0.5f)) {
        Log::Warning(
            FieldCheck::Error(*this, "size", "with the object's scale leaves no volume; no shape"));
    }
}

}  // namespace tf
