#pragma once

namespace tf {

struct PointerEvent;

// Implemented by components that take clicks: a press released over the same element without
// a drag.
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnClick(PointerEvent& event) = 0;
};

}  // namespace tf
