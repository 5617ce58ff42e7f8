#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace tf {

class FieldTable;

// A filled arrow inside its rectangle, turned about the rectangle's centre: a marker that points
// at something off screen. Its length is the rectangle's shorter side.
class Arrow final : public UIElement {
public:
    static const FieldTable& Fields();

    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Where it points, degrees counter-clockwise from the right (90 is up).
    float angle = 0.0f;
};

}  // namespace tf
