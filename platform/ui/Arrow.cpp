/*
 * Adds the arrow's colour and angle to the UIElement fields, in a table built once.
 */
#include "platform/ui/Arrow.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Arrow::Fields() {
    static const FieldTable table = FieldTable::Extend<Arrow, UIElement>(
        Field("colour", &Arrow::colour), Field("angle", &Arrow::angle));
    return table;
}

}  // namespace tf
