/*
 * Tracks the open screens as a stack and calls Show and Hide as it changes. The named Show methods
 * for the four main screens go through SetScreen, which replaces the whole stack, while the pause
 * overlay is pushed on top and popped again. Entries are references that may outlive their screen,
 * so each is tested with Present before it is used. Instance finds a manager once its Awake has
 * registered it.
 */
#include "flow/UIManager.h"

#include <algorithm>

#include "flow/GameplayManager.h"
#include "flow/InGameScreen.h"
#include "flow/LoseScreen.h"
#include "flow/MainScreen.h"
#include "flow/PauseScreen.h"
#include "flow/WinScreen.h"
#include "platform/core/SingleInstance.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& UIManager::Fields() {
    static const FieldTable table = FieldTable::Of<UIManager>(
        Field("mainScreen", &UIManager::mainScreen),
        Field("inGameScreen", &UIManager::inGameScreen), Field("winScreen", &UIManager::winScreen),
        Field("loseScreen", &UIManager::loseScreen), Field("pauseScreen", &UIManager::pauseScreen),
        Method("ShowMainScreen", &UIManager::ShowMainScreen),
        Method("ShowInGameScreen", &UIManager::ShowInGameScreen),
        Method("ShowWinScreen", &UIManager::ShowWinScreen),
        Method("ShowLoseScreen", &UIManager::ShowLoseScreen),
        Method("HideAllScreens", &UIManager::HideAllScreens),
        Method("PopScreen", &UIManager::PopScreen),
        Method("ShowPauseScreen", &UIManager::ShowPauseScreen),
        Method("HidePauseScreen", &UIManager::HidePauseScreen),
        Method("TogglePauseScreen", &UIManager::TogglePauseScreen));
    return table;
}

UIManager* UIManager::Instance(const Engine& engine) {
    return SingleInstance<UIManager>::Of(engine);
}

// A screen manager stays registered once destroyed: its reference reads as absent then.
void UIManager::Awake() {
    SingleInstance<UIManager>::KeepFirst(GetEngine(), this);
    // The pause screen is left out, as it is an overlay. The list is filled once, so setting a
    // screen field later does not change it.
    allScreens_ = {mainScreen, inGameScreen, winScreen, loseScreen};
}

void UIManager::SetScreen(ScreenController* screen) {
    const Ref<ScreenController> wanted(screen);
    bool alreadyOpen = false;
    // Goes from the top down, so an overlay hides before the screen under it. With in-game and
    // pause open, SetScreen(in-game) hides pause, finds in-game already open and leaves it alone
    // on the stack without a second Show. Hide must not change the stack from here, since that
    // would invalidate the iterators.
    for (auto it = openScreens_.rbegin(); it != openScreens_.rend(); ++it) {
        if (*it == wanted) {
            alreadyOpen = true;
        } else if (it->Present()) {
            (*it)->Hide();
        }
    }
    openScreens_.clear();
    if (wanted.Present()) {
        // Pushed before Show runs, so a Show that looks at OpenScreens finds itself there.
        openScreens_.push_back(wanted);
        if (!alreadyOpen) {
            wanted->Show();
        }
    }
}

void UIManager::ShowMainScreen() {
    SetScreen(mainScreen.Get());
}

void UIManager::ShowInGameScreen() {
    SetScreen(inGameScreen.Get());
}

void UIManager::ShowWinScreen() {
    SetScreen(winScreen.Get());
}

void UIManager::ShowLoseScreen() {
    SetScreen(loseScreen.Get());
}

void UIManager::PushScreen(ScreenController* screen) {
    const Ref<ScreenController> wanted(screen);
    // The whole stack is searched, not just its top, so a screen is on it at most once and one pop
    // is enough to close it.
    if (!wanted.Present() ||
        std::find(openScreens_.begin(), openScreens_.end(), wanted) != openScreens_.end()) {
        return;
    }
    openScreens_.push_back(wanted);
    wanted->Show();
}

void UIManager::PopScreen() {
    if (openScreens_.empty()) {
        return;
    }
    // Taken off before Hide, which then sees the stack without it. An entry whose screen is gone
    // is still removed. The screen beneath needs no Show, because PushScreen never hid it.
    const Ref<ScreenController> top = openScreens_.back();
    openScreens_.pop_back();
    if (top.Present()) {
        top->Hide();
    }
}

void UIManager::PopScreenIfOnTop(ScreenController* screen) {
    if (!openScreens_.empty() && openScreens_.back() == Ref<ScreenController>(screen)) {
        PopScreen();
    }
}

void UIManager::ShowPauseScreen() {
    const GameplayManager* manager = GameplayManager::Instance(GetEngine());
    // With no gameplay manager this test is passed over and the stack alone decides.
    if (manager != nullptr && !manager->Running()) {
        return;
    }
    if (inGameScreen.Present() && !openScreens_.empty() &&
        openScreens_.back() == Ref<ScreenController>(inGameScreen)) {
        PushScreen(pauseScreen.Get());
    }
}

void UIManager::HidePauseScreen() {
    PopScreenIfOnTop(pauseScreen.Get());
}

void UIManager::TogglePauseScreen() {
    // Whatever else is on top goes to ShowPauseScreen, which does its own checks, so toggling over
    // the main screen does nothing.
    if (pauseScreen.Present() && !openScreens_.empty() &&
        openScreens_.back() == Ref<ScreenController>(pauseScreen)) {
        HidePauseScreen();
    } else {
        ShowPauseScreen();
    }
}

}  // namespace tf
