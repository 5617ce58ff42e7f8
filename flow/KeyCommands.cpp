#include "flow/KeyCommands.h"

#include "flow/GameplayManager.h"
#include "flow/LoseScreen.h"
#include "flow/PauseScreen.h"
#include "flow/UIManager.h"
#include "flow/WinScreen.h"
#include "platform/content/FieldTable.h"
#include "platform/ui/Button.h"

namespace tf {

const FieldTable& KeyCommands::Fields() {
    static const FieldTable table = FieldTable::Of<KeyCommands>();
    return table;
}

void KeyCommands::OnKey(UIEventSystem::Key key) {
    switch (key) {
        case UIEventSystem::Key::Escape:
            if (UIManager* ui = UIManager::Instance()) {
                ui->TogglePauseScreen();
            }
            break;
        case UIEventSystem::Key::R:
            if (GameplayManager* manager = GameplayManager::Instance()) {
                manager->ResetGame();
            }
            break;
        case UIEventSystem::Key::Submit:
            Submit();
            break;
        case UIEventSystem::Key::Backspace:
            break;
    }
}

// Only where a button ends the screen: Enter during play presses nothing.
void KeyCommands::Submit() {
    const UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->OpenScreens().empty()) {
        return;
    }
    ScreenController* top = ui->OpenScreens().back().Get();
    const bool ends = dynamic_cast<WinScreen*>(top) != nullptr ||
                      dynamic_cast<LoseScreen*>(top) != nullptr ||
                      dynamic_cast<PauseScreen*>(top) != nullptr;
    if (!ends) {
        return;
    }
    if (Button* button = top->SubmitButton()) {
        PointerEvent event;
        button->OnClick(event);
    }
}

}  // namespace tf
