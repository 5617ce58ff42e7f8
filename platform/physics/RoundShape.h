#pragma once

#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

namespace tf {

// A collider kind `Self` of either world whose shape is given by a radius, on that world's
// collider base: a circle, a ball, a capsule. Its table adds "radius" to the base's.
template <class Self, class Base>
class RoundShape : public Base {
public:
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Extend<Self, Base>(
            Field::Property<Self>("radius", &RoundShape::Radius, &RoundShape::SetRadius));
        return table;
    }

    // World units before scale; above 0, at most PhysicsLimits::MaxSize.
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        FieldCheck::Length(*this, "radius", radius, true);
        radius_ = radius;
        this->ShapeChanged();
    }

private:
    float radius_ = 0.5f;
};

}  // namespace tf
