/*
 * Publishes an action's delay to content through one shared field table.
 */
#include "helpers/Action.h"

namespace tf {

const FieldTable& Action::Fields() {
    static const FieldTable table = FieldTable::Of<Action>(Field("delay", &Action::delay));
    return table;
}

}  // namespace tf
