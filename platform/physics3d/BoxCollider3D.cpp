#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics/FieldCheck.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

const FieldTable& BoxCollider3D::Fields() {
    static const FieldTable table = FieldTable::Extend<BoxCollider3D, Collider3D>(
        Field::Property<BoxCollider3D>("size", &BoxCollider3D::Size, &BoxCollider3D::SetSize));
    return table;
}

void BoxCollider3D::SetSize(const Vec3& size) {
    FieldCheck::Length(*this, "size", size.x);
    FieldCheck::Length(*this, "size", size.y);
    FieldCheck::Length(*this, "size", size.z);
    size_ = size;
    ShapeChanged();
}

void BoxCollider3D::BuildShape(ShapeSink3D& sink, const Vec3& scale) const {
    if (!sink.AddBox(Offset() * scale, size_ * glm::abs(scale) * 0.5f)) {
        Log::Warning(
            FieldCheck::Error(*this, "size", "with the object's scale leaves no volume; no shape"));
    }
}

}  // namespace tf
