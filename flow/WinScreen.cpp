#include "flow/WinScreen.h"

#include "flow/GameplayManager.h"
#include "platform/content/FieldTable.h"

namespace tf {

const FieldTable& WinScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<WinScreen, ScreenController>(
        Method("OnContinueButtonClicked", &WinScreen::OnContinueButtonClicked));
    return table;
}

void WinScreen::OnContinueButtonClicked() {
    if (GameplayManager* manager = GameplayManager::Instance()) {
        manager->ResetGame();
    }
}

}  // namespace tf
