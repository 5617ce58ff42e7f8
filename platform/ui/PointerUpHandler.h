#pragma once

namespace tf {

struct PointerEvent;

// Implemented by components that take releases.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

}  // namespace tf
