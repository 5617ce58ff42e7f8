/*
 * Chooses the win title on showing and restarts the game on continue. The flag is read only in
 * Show, so a change made while the screen is up waits for the next Show.
 */
#include "flow/WinScreen.h"

#include "flow/GameplayManager.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& WinScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<WinScreen, ScreenController>(
        Field("titleLabel", &WinScreen::titleLabel),
        Field("levelCompleteText", &WinScreen::levelCompleteText),
        Field("allLevelsDoneText", &WinScreen::allLevelsDoneText),
        Method("OnContinueButtonClicked", &WinScreen::OnContinueButtonClicked));
    return table;
}

void WinScreen::Show() {
    if (titleLabel.Present()) {
        titleLabel->text = allLevelsDone_ ? allLevelsDoneText : levelCompleteText;
    }
    ScreenController::Show();
}

void WinScreen::OnContinueButtonClicked() {
    // The call is the same after either text; without a manager the click does nothing.
    if (GameplayManager* manager = Gameplay()) {
        manager->ResetGame();
    }
}

}  // namespace tf
