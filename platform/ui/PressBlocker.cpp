/*
 * Exposes the enabled switch inherited from Behaviour as the blocker's one field, through its
 * accessors.
 */
#include "platform/ui/PressBlocker.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& PressBlocker::Fields() {
    static const FieldTable table = FieldTable::Of<PressBlocker>(
        Field::Property<PressBlocker>("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled));
    return table;
}

}  // namespace tf
