/*
 * Gives the int row TextValue<int>'s field table, with nothing added.
 */
#include "tuning/IntValue.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& IntValue::Fields() {
    static const FieldTable table = FieldTable::Extend<IntValue, TextValue<int>>();
    return table;
}

}  // namespace tf
