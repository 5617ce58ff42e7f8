/*
 * Ties the overlay's visibility to a named hold on the engine's time: Show takes the hold, Hide
 * and OnDestroy release it. Resume closes the overlay and Restart leaves the closing to the game
 * reset.
 */
#include "flow/PauseScreen.h"

#include "flow/GameplayManager.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Button.h"

namespace tf {

const FieldTable& PauseScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<PauseScreen, ScreenController>(
        Field("focusedButton", &PauseScreen::focusedButton),
        Method("OnResumeButtonClicked", &PauseScreen::OnResumeButtonClicked),
        Method("OnRestartButtonClicked", &PauseScreen::OnRestartButtonClicked));
    return table;
}

void PauseScreen::Show() {
    GetEngine().GetTime().Hold(TimeHold);
    ScreenController::Show();
}

void PauseScreen::Hide() {
    GetEngine().GetTime().Release(TimeHold);
    ScreenController::Hide();
}

void PauseScreen::OnDestroy() {
    // Covers an overlay destroyed while still open, whose hold would otherwise outlast it and keep
    // the game's time stopped.
    GetEngine().GetTime().Release(TimeHold);
}

Button* PauseScreen::FocusedButton() const {
    return focusedButton.Get();
}

void PauseScreen::OnResumeButtonClicked() {
    UIManager* ui = UIManager::Instance(GetEngine());
    // PopScreen is used only when this overlay is last in the stack, so that no other screen is
    // closed in its place.
    if (ui != nullptr && !ui->OpenScreens().empty() &&
        ui->OpenScreens().back() == Ref<ScreenController>(this)) {
        ui->PopScreen();
    } else {
        Hide();
    }
}

// The reset shows the in-game screen alone, which closes the overlay.
void PauseScreen::OnRestartButtonClicked() {
    if (GameplayManager* manager = Gameplay()) {
        manager->ResetGame();
    }
}

}  // namespace tf
