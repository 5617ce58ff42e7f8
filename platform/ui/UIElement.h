#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;

// Something a canvas shows. Elements draw in tree order, so later siblings and children lie on
// top; the event system hit-tests them in the reverse order. Its area is its object's rectangle
// (RectTransform::RectOf).
class UIElement : public Behaviour {
public:
    static const FieldTable& Fields();

    // Whether presses can land on it; an element that is not a target lets them through.
    bool raycastTarget = true;

    // Active, enabled, a raycast target and containing the canvas point.
    bool TakesPointerAt(Vec2 canvasPoint) const;
};

}  // namespace tf
