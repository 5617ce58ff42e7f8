#pragma once

namespace tf {

struct PointerEvent;

// Implemented by components that take presses.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

}  // namespace tf
