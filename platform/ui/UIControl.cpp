/*
 * Adds the interactable flag to UIElement's fields, for the tables of concrete controls to extend.
 */
#include "platform/ui/UIControl.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& UIControl::Fields() {
    static const FieldTable table =
        FieldTable::Extend<UIControl, UIElement>(Field("interactable", &UIControl::interactable));
    return table;
}

}  // namespace tf
