/*
 * Turns key presses into game actions. Cancel toggles the pause overlay through the UI manager,
 * Restart asks the gameplay manager, and Submit clicks a button of the screen on top of the
 * open-screen stack. Nothing is stored here: the managers are looked up at each press, and where
 * one is missing the key does nothing.
 */
#include "flow/KeyCommands.h"

#include "flow/GameplayManager.h"
#include "flow/LoseScreen.h"
#include "flow/PauseScreen.h"
#include "flow/UIManager.h"
#include "flow/WinScreen.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Button.h"

namespace tf {

const FieldTable& KeyCommands::Fields() {
    static const FieldTable table = FieldTable::Of<KeyCommands>();
    return table;
}

void KeyCommands::OnKey(UIEventSystem::Key key) {
    switch (key) {
        case UIEventSystem::Key::Cancel:
            if (UIManager* ui = UIManager::Instance(GetEngine())) {
                ui->TogglePauseScreen();
            }
            break;
        case UIEventSystem::Key::Restart:
            Restart();
            break;
        case UIEventSystem::Key::Submit:
            Submit();
            break;
        default:
            break;
    }
}

ScreenController* KeyCommands::TopScreen() const {
    const UIManager* ui = UIManager::Instance(GetEngine());
    // The last open screen is the top one. Emptiness is tested first because back() on an empty
    // list is undefined.
    return ui != nullptr && !ui->OpenScreens().empty() ? ui->OpenScreens().back().Get() : nullptr;
}

bool KeyCommands::EndScreenOnTop() const {
    ScreenController* top = TopScreen();
    return dynamic_cast<WinScreen*>(top) != nullptr || dynamic_cast<LoseScreen*>(top) != nullptr;
}

void KeyCommands::Restart() {
    GameplayManager* manager = GameplayManager::Instance(GetEngine());
    if (manager != nullptr && manager->MayRestart()) {
        manager->ResetGame();
    }
}

// Only where a button ends the screen: Enter during play presses nothing.
void KeyCommands::Submit() {
    ScreenController* top = TopScreen();
    // With no screen open, top is null and every cast of it gives null, so this return also guards
    // the call through top below.
    if (!EndScreenOnTop() && dynamic_cast<PauseScreen*>(top) == nullptr) {
        return;
    }
    if (Button* button = top->SubmitButton()) {
        PointerEvent event;
        button->OnClick(event);
    }
}

}  // namespace tf
