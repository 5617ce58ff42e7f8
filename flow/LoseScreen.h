#pragma once

#include <string>

#include "flow/EndReason.h"
#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Label;

// Shown after a loss, saying why.
class LoseScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Shows the reason's text; absent shows none.
    Ref<Label> reasonLabel;
    std::string liquidReachedCharacterText = "The liquid reached you";
    std::string walkerCaughtCharacterText = "A walker caught you";
    std::string liquidReachedGoalText = "Liquid destroyed the goal";
    std::string walkerReachedGoalText = "A walker destroyed the goal";

    // Set by the gameplay manager before it shows the screen.
    void SetReason(EndReason reason) { reason_ = reason; }
    EndReason Reason() const { return reason_; }
    // The text for the reason; empty for none.
    const std::string& ReasonText() const;

    void Show() override;
    // Wired to the screen's button in content.
    void OnContinueButtonClicked();

private:
    EndReason reason_ = EndReason::None;
};

}  // namespace tf
