#pragma once

#include "platform/core/Behaviour.h"

namespace tf {

class FieldTable;

// Stacks the active children of its object from the top down, in child order: each child's
// rect transform is pinned to the top edge below the one before it, keeping its own height and
// horizontal anchors. Laid out after every frame's updates, so rows added during a frame are in
// place when it is drawn.
class VerticalLayout final : public Behaviour {
public:
    static const FieldTable& Fields();

    // Reference pixels above the first child.
    float padding = 0.0f;
    // Reference pixels between two children.
    float spacing = 0.0f;

    void LayOut();
    void LateUpdate() override { LayOut(); }
};

}  // namespace tf
