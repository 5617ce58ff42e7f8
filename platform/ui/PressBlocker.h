#pragma once

#include "platform/core/Behaviour.h"

namespace tf {

class FieldTable;

// Stops presses on the elements of its object, and of the objects below it, from falling
// through to whatever lies under them (a panel's backdrop over the touch surface, a marker).
// A blocked press goes to the first pointer-down handler from the element up, if there is one,
// and otherwise to nobody. Buttons drawn above the blocked element still take their presses.
class PressBlocker final : public Behaviour {
public:
    static const FieldTable& Fields();
};

}  // namespace tf
