/*
 * Enters the component types of the game's flow, from screens and input to enemies and goals, in
 * the registry the caller passes, through a single variadic call.
 */
#include "flow/FlowComponents.h"

#include "flow/Burrower.h"
#include "flow/Enemy.h"
#include "flow/GameplayManager.h"
#include "flow/Goal.h"
#include "flow/GoalMarker.h"
#include "flow/InGameScreen.h"
#include "flow/InputHandler.h"
#include "flow/KeyCommands.h"
#include "flow/LevelHint.h"
#include "flow/LoseScreen.h"
#include "flow/MainCharacter.h"
#include "flow/MainScreen.h"
#include "flow/MuteToggle.h"
#include "flow/PauseScreen.h"
#include "flow/ReadyPrompt.h"
#include "flow/ScreenIntro.h"
#include "flow/UIManager.h"
#include "flow/VirtualJoystick.h"
#include "flow/WinScreen.h"
#include "platform/fields/ComponentRegistry.h"

namespace tf {

// Keeps no state of its own. A new flow component needs both its header above and its name in this
// list; including the header alone registers nothing.
void RegisterFlowComponents(ComponentRegistry& registry) {
    registry
        .Register<GameplayManager, UIManager, MainScreen, InGameScreen, WinScreen, LoseScreen,
                  InputHandler, VirtualJoystick, MainCharacter, Goal, GoalMarker, MuteToggle,
                  ScreenIntro, Enemy, PauseScreen, ReadyPrompt, LevelHint, KeyCommands, Burrower>();
}

}  // namespace tf
