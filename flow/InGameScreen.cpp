/*
 * Writes the level label each time the in-game screen is shown, from a fixed name or from the
 * stored counter and the manager's level count.
 */
#include "flow/InGameScreen.h"

#include <string>

#include "flow/GameplayManager.h"
#include "flow/Persistence.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& InGameScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<InGameScreen, ScreenController>(
        Field("levelLabel", &InGameScreen::levelLabel));
    return table;
}

std::string InGameScreen::LevelText(int counter, int count) {
    // Widened before adding, so the largest int counter does not overflow.
    const long long shown = static_cast<long long>(counter) + 1;
    if (count <= 0) {
        return "Level " + std::to_string(shown);
    }
    if (counter < count) {
        return "Level " + std::to_string(shown) + " / " + std::to_string(count);
    }
    // With 10 levels, counter 10 is shown as 11 - 10, "Bonus 1".
    return "Bonus " + std::to_string(shown - count);
}

void InGameScreen::Show() {
    if (levelLabel.Present()) {
        const GameplayManager* manager = Gameplay();
        // Without a manager the count is 0, and LevelText leaves out the total.
        const int count =
            manager != nullptr ? static_cast<int>(manager->LevelsTemplates().size()) : 0;
        levelLabel->text = !levelName.empty()
                               ? levelName
                               : LevelText(Persistence::CurrentLevel(GetEngine()), count);
    }
    ScreenController::Show();
}

}  // namespace tf
