#pragma once

#include "platform/ui/UIElement.h"

namespace tf {

class FieldTable;

// An element the player operates (button, toggle, slider, text input). A control that is not
// interactable still takes its presses, so they do not fall through to what lies under it, but
// does nothing with them.
class UIControl : public UIElement {
public:
    static const FieldTable& Fields();

    bool interactable = true;

    // Interactable, active and enabled.
    bool Operable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace tf
