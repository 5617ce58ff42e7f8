#pragma once

#include "platform/content/ContentEvent.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/ValueEvent.h"

namespace tf {

class FieldTable;
class SceneObject;

// An on/off switch flipped by a click. Every change of state is reported once: content-wired
// listeners first (onValueChanged; they read IsOn()), then code listeners with the new state.
class Toggle final : public UIControl, public PointerDownHandler, public ClickHandler {
public:
    static const FieldTable& Fields();

    ContentEvent onValueChanged;
    ValueEvent<bool> valueChanged;
    // Shown while on, hidden while off (optional).
    Ref<SceneObject> checkmark;

    bool IsOn() const { return isOn_; }
    // Reports the change when the state differs.
    void SetIsOn(bool on);
    // For filling the control from code (a tuning row's start value).
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    // Takes the press so it does not reach what lies beneath.
    void OnPointerDown(PointerEvent&) override {}
    void OnClick(PointerEvent& event) override;

private:
    void ShowCheckmark() const;

    bool isOn_ = false;
};

}  // namespace tf
