/*
 * Tracks the pressed state and turns clicks into onClick calls, both only while Operable.
 */
#include "platform/ui/Button.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Button::Fields() {
    static const FieldTable table =
        FieldTable::Extend<Button, UIControl>(Field("onClick", &Button::onClick));
    return table;
}

void Button::OnPointerDown(PointerEvent& event) {
    (void)event;
    pressed_ = Operable();
}

void Button::OnPointerUp(PointerEvent& event) {
    (void)event;
    pressed_ = false;
}

void Button::OnClick(PointerEvent& event) {
    (void)event;
    // Asked again because the button may have stopped being operable since the press.
    if (Operable()) {
        onClick.Invoke();
    }
}

}  // namespace tf
