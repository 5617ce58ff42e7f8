#pragma once

#include "platform/core/Math.h"

namespace tf {

// One pointer (mouse or finger) event as the UI hands it to a component.
struct PointerEvent {
    // Current position, screen pixels, origin bottom left.
    Vec2 position{0.0f};
    // Where the press began.
    Vec2 pressPosition{0.0f};
    int pointerId = 0;
    // Moved past the drag threshold since the press.
    bool dragging = false;
};

}  // namespace tf

// The handler interfaces come with the event, since every user needs both.
#include "platform/ui/ClickHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
