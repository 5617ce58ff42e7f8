#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class Engine;
class FieldTable;
class InGameScreen;
class LoseScreen;
class MainScreen;
class PauseScreen;
class ScreenController;
class WinScreen;

// Switches between the game's screens and keeps the stack of those it opened (top = last).
class UIManager final : public Component {
public:
    static const FieldTable& Fields();

    Ref<MainScreen> mainScreen;
    Ref<InGameScreen> inGameScreen;
    Ref<WinScreen> winScreen;
    Ref<LoseScreen> loseScreen;
    // The overlay of a paused game; optional.
    Ref<PauseScreen> pauseScreen;

    // The first live manager created in `engine`; a later one does not replace it.
    static UIManager* Instance(const Engine& engine);

    // Makes `screen` the only open screen; nullptr closes them all. A screen already open is not
    // shown again; screens this manager did not open are not touched.
    void SetScreen(ScreenController* screen);
    void HideAllScreens() { SetScreen(nullptr); }
    void ShowMainScreen();
    void ShowInGameScreen();
    void ShowWinScreen();
    void ShowLoseScreen();
    // Opens `screen` over the open ones, unless it is open already.
    void PushScreen(ScreenController* screen);
    void PopScreen();
    void PopScreenIfOnTop(ScreenController* screen);
    // Opens the pause overlay over the in-game screen, only while that is on top and the game
    // runs: neither an end screen nor a game's end on its way to its screen is paused, since
    // the overlay's restart would let that screen open over the restarted level.
    void ShowPauseScreen();
    void HidePauseScreen();
    void TogglePauseScreen();

    // Main, in-game, win, lose, as set at creation.
    const std::vector<Ref<ScreenController>>& AllScreens() const { return allScreens_; }
    // Bottom first.
    const std::vector<Ref<ScreenController>>& OpenScreens() const { return openScreens_; }

    void Awake() override;

private:
    std::vector<Ref<ScreenController>> allScreens_;
    std::vector<Ref<ScreenController>> openScreens_;
};

}  // namespace tf
