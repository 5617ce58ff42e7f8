#pragma once

#include "platform/content/ContentEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIControl.h"

namespace tf {

class FieldTable;

// Clicks when a press is released over it without a drag. Its listeners are wired in content
// (onClick) or added by code (onClick.AddListener).
class Button final : public UIControl,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public ClickHandler {
public:
    static const FieldTable& Fields();

    ContentEvent onClick;

    // Between a press on it and its release, for drawing the pressed look.
    bool IsPressed() const { return pressed_; }

    // A press whose release will never come (the button was switched off) ends here.
    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    // Runs onClick when interactable.
    void OnClick(PointerEvent& event) override;

private:
    bool pressed_ = false;
};

}  // namespace tf
