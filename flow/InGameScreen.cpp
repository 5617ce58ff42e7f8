#include "flow/InGameScreen.h"

#include <string>

#include "flow/Persistence.h"
#include "platform/content/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& InGameScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<InGameScreen, ScreenController>(
        Field("levelLabel", &InGameScreen::levelLabel));
    return table;
}

void InGameScreen::Show() {
    if (levelLabel.Present()) {
        levelLabel->text =
            !levelName.empty()
                ? levelName
                : "Level " + std::to_string(static_cast<long long>(Persistence::CurrentLevel) + 1);
    }
    ScreenController::Show();
}

}  // namespace tf
