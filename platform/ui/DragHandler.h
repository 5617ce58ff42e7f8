#pragma once

namespace tf {

struct PointerEvent;

// Implemented by components that take drags.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

}  // namespace tf
