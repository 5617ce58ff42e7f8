#pragma once

namespace tf {

struct PointerEvent;

// Implemented by components that must hear of a press as soon as it is queued, before the frame
// it is handled in starts: a game frozen until the first press wakes in time for that frame to
// run as it would have unfrozen. Told the same pointer-down handlers the press will reach.
class PressQueuedHandler {
public:
    virtual ~PressQueuedHandler() = default;
    virtual void OnPressQueued(const PointerEvent& event) = 0;
};

}  // namespace tf
