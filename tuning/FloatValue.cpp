/*
 * Gives the float row the field table of TextValue<float>, adding no fields.
 */
#include "tuning/FloatValue.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& FloatValue::Fields() {
    static const FieldTable table = FieldTable::Extend<FloatValue, TextValue<float>>();
    return table;
}

}  // namespace tf
