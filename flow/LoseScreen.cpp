#include "flow/LoseScreen.h"

#include "flow/GameplayManager.h"
#include "platform/content/FieldTable.h"

namespace tf {

const FieldTable& LoseScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<LoseScreen, ScreenController>(
        Method("OnContinueButtonClicked", &LoseScreen::OnContinueButtonClicked));
    return table;
}

void LoseScreen::OnContinueButtonClicked() {
    if (GameplayManager* manager = GameplayManager::Instance()) {
        manager->ResetGame();
    }
}

}  // namespace tf
