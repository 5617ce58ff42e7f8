/*
 * Turns a press and its drags into a direction with a strength. Both go through Follow, which
 * measures from the object's position, not from where the press began.
 */
#include "flow/VirtualJoystick.h"

#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& VirtualJoystick::Fields() {
    static const FieldTable table =
        FieldTable::Of<VirtualJoystick>(Field("radius", &VirtualJoystick::radius));
    return table;
}

void VirtualJoystick::OnPointerDown(PointerEvent& event) {
    held_ = true;
    Follow(event.position);
}

void VirtualJoystick::OnDrag(PointerEvent& event) {
    // A drag that comes without a press, or after the release, leaves the value at zero.
    if (held_) {
        Follow(event.position);
    }
}

void VirtualJoystick::OnPointerUp(PointerEvent& event) {
    (void)event;
    held_ = false;
    value_ = Vec2(0.0f);
}

void VirtualJoystick::Follow(Vec2 pointer) {
    const Vec3 centre = GetTransform().Position();
    const Vec2 offset = pointer - Vec2(centre.x, centre.y);
    // A zero or negative radius would divide by nothing: the value then only gives a direction.
    const float reach = radius > 0.0f ? radius : 1.0f;
    Vec2 value = offset / reach;
    const float length = glm::length(value);
    // Only longer values are scaled, which also keeps a zero length from being divided by. With
    // radius 100, an offset of (30, 40) gives (0.3, 0.4), while (300, 400) gives (3, 4), length 5,
    // and so (0.6, 0.8).
    if (length > 1.0f) {
        value /= length;
    }
    value_ = value;
}

}  // namespace tf
