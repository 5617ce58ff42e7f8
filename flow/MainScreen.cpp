/*
 * Lets content wire the start button, which starts the game through the manager from Gameplay();
 * with no manager the click does nothing.
 */
#include "flow/MainScreen.h"

#include "flow/GameplayManager.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& MainScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<MainScreen, ScreenController>(
        Method("OnStartButtonClicked", &MainScreen::OnStartButtonClicked));
    return table;
}

void MainScreen::OnStartButtonClicked() {
    if (GameplayManager* manager = Gameplay()) {
        manager->StartGame();
    }
}

}  // namespace tf
