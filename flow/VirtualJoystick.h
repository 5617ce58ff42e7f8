#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvent.h"

namespace tf {

class FieldTable;

// The on-screen joystick: centred on its object's position (screen pixels on the overlay), it
// turns a press and its drags into a value inside the unit circle.
class VirtualJoystick final : public Behaviour,
                              public PointerDownHandler,
                              public DragHandler,
                              public PointerUpHandler {
public:
    static const FieldTable& Fields();

    // How far the handle travels from the centre, pixels.
    float radius = 100.0f;

    // x and y in -1..1, length at most 1; (0, 0) while released.
    Vec2 Value() const { return value_; }
    bool Held() const { return held_; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void Follow(Vec2 pointer);

    Vec2 value_{0.0f};
    bool held_ = false;
};

}  // namespace tf
