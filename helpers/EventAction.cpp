/*
 * Invoke() passes the call on to the one field that Fields() adds to those of Action.
 */
#include "helpers/EventAction.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& EventAction::Fields() {
    static const FieldTable table =
        FieldTable::Extend<EventAction, Action>(Field("events", &EventAction::events));
    return table;
}

void EventAction::Invoke() {
    events.Invoke();
}

}  // namespace tf
