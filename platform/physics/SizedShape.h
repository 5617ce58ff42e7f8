#pragma once

#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

namespace tf {

// A collider kind `Self` of either world whose shape is given by its full size along each axis
// of `V` (Vec2, Vec3), on that world's collider base: a box, a 2D capsule. Its table adds "size"
// to the base's.
template <class Self, class Base, class V>
class SizedShape : public Base {
public:
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Extend<Self, Base>(
            Field::Property<Self>("size", &SizedShape::Size, &SizedShape::SetSize));
        return table;
    }

    // In the object's own frame; each axis 0 to PhysicsLimits::MaxSize.
    V Size() const { return size_; }
    void SetSize(const V& size) {
        for (int axis = 0; axis < V::length(); ++axis) {
            FieldCheck::Length(*this, "size", size[axis]);
        }
        size_ = size;
        this->ShapeChanged();
    }

protected:
    explicit SizedShape(const V& size = V(1.0f)) : size_(size) {}

private:
    V size_;
};

}  // namespace tf
