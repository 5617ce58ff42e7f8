/*
 * Fills in and shows the screen for a lost game. The reason has to be set before Show, which picks
 * the matching text and copies it into the label; a reason set later does not change what is
 * displayed. The continue button resets the game through the manager that the base class finds.
 */
#include "flow/LoseScreen.h"

#include "flow/GameplayManager.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& LoseScreen::Fields() {
    using L = LoseScreen;
    static const FieldTable table = FieldTable::Extend<L, ScreenController>(
        Field("reasonLabel", &L::reasonLabel),
        Field("liquidReachedCharacterText", &L::liquidReachedCharacterText),
        Field("walkerCaughtCharacterText", &L::walkerCaughtCharacterText),
        Field("liquidReachedGoalText", &L::liquidReachedGoalText),
        Field("walkerReachedGoalText", &L::walkerReachedGoalText),
        Method("OnContinueButtonClicked", &L::OnContinueButtonClicked));
    return table;
}

const std::string& LoseScreen::ReasonText() const {
    // The result is a reference, so the empty text needs a string that outlives the call.
    static const std::string none;
    switch (reason_) {
        case EndReason::LiquidReachedCharacter:
            return liquidReachedCharacterText;
        case EndReason::WalkerCaughtCharacter:
            return walkerCaughtCharacterText;
        case EndReason::LiquidReachedGoal:
            return liquidReachedGoalText;
        case EndReason::WalkerReachedGoal:
            return walkerReachedGoalText;
        // Neither of these is a loss. The empty text they give also clears a reason left in the
        // label by an earlier loss.
        case EndReason::None:
        case EndReason::GoalReached:
            break;
    }
    return none;
}

void LoseScreen::Show() {
    if (reasonLabel.Present()) {
        reasonLabel->text = ReasonText();
    }
    ScreenController::Show();
}

void LoseScreen::OnContinueButtonClicked() {
    if (GameplayManager* manager = Gameplay()) {
        manager->ResetGame();
    }
}

}  // namespace tf
