/*
 * Half-open on both axes: min 0 with size 10 holds 0 but not 10.
 */
#include "platform/ui/UIRect.h"

namespace tf {

bool UIRect::Contains(Vec2 point) const {
    const Vec2 max = Max();
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

}  // namespace tf
