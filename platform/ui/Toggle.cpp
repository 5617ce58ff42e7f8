/*
 * Flips a stored state on click and keeps an optional checkmark object's visibility in step with
 * it. Both setters go through ShowCheckmark; only SetIsOn notifies.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Toggle::Fields() {
    static const FieldTable table = FieldTable::Extend<Toggle, UIControl>(
        Field("isOn", &Toggle::isOn_), Field("checkmark", &Toggle::checkmark),
        Field("onValueChanged", &Toggle::onValueChanged));
    return table;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // State and checkmark are updated first, so listeners already see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke();
    valueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
    if (checkmark.Present()) {
        checkmark->SetActive(isOn_);
    }
}

void Toggle::Awake() {
    // The field table binds isOn_ directly, without the setter that would update the checkmark.
    ShowCheckmark();
}

void Toggle::OnClick(PointerEvent& event) {
    (void)event;
    if (Operable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace tf
