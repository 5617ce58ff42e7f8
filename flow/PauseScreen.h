#pragma once

#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Button;

// The overlay over a paused game, with Resume and Restart. Holds the game's time while it is
// open, without touching the time scale the tuning panel writes.
class PauseScreen final : public ScreenController {
public:
    static constexpr const char* TimeHold = "pause";

    static const FieldTable& Fields();

    // The button Enter presses.
    Ref<Button> focusedButton;

    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    Button* FocusedButton() const override;

    // Wired to the overlay's buttons in content.
    void OnResumeButtonClicked();
    void OnRestartButtonClicked();
};

}  // namespace tf
