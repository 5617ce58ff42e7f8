/*
 * What the screens share: visibility through the object's active flag, the lookup of the gameplay
 * manager, and the choice of the button Enter presses. Derived screens add to Show and Hide by
 * calling these versions, and steer Enter by overriding FocusedButton.
 */
#include "flow/ScreenController.h"

#include "flow/GameplayManager.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Button.h"

namespace tf {

const FieldTable& ScreenController::Fields() {
    static const FieldTable table = FieldTable::Of<ScreenController>(
        Field("gameplayManager", &ScreenController::gameplayManager));
    return table;
}

GameplayManager* ScreenController::Gameplay() const {
    return gameplayManager.Present() ? gameplayManager.Get()
                                     : GameplayManager::Instance(GetEngine());
}

void ScreenController::Show() {
    Object().SetActive(true);
}

void ScreenController::Hide() {
    Object().SetActive(false);
}

Button* ScreenController::SubmitButton() const {
    if (Button* focused = FocusedButton(); focused != nullptr && focused->Operable()) {
        return focused;
    }
    Button* only = nullptr;
    for (Button* button : Object().FindComponentsInDescendants<Button>()) {
        if (!button->Operable()) {
            continue;
        }
        // A second operable button makes the choice ambiguous, so nothing is pressed. Inoperable
        // ones were skipped above and do not count.
        if (only != nullptr) {
            return nullptr;
        }
        only = button;
    }
    return only;
}

}  // namespace tf
