/*
 * Lists the box's fields for the field table and clamps points to it, one axis at a time.
 */
#include "objects/AxisBox.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& AxisBox::Fields() {
    static const FieldTable table = FieldTable::Of<AxisBox>(Field("centre", &AxisBox::centre),
                                                            Field("extents", &AxisBox::extents));
    return table;
}

Vec3 AxisBox::Clamp(Vec3 point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    for (int axis = 0; axis < 3; ++axis) {
        // With centre 2 and extents 3 the axis spans -1 to 5, so 7 becomes 5. A NaN coordinate
        // fails both tests and stays.
        if (point[axis] < low[axis]) {
            point[axis] = low[axis];
        } else if (point[axis] > high[axis]) {
            point[axis] = high[axis];
        }
    }
    return point;
}

}  // namespace tf
