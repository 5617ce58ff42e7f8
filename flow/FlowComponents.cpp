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

void RegisterFlowComponents(ComponentRegistry& registry) {
    registry.Register<GameplayManager>("GameplayManager");
    registry.Register<UIManager>("UIManager");
    registry.Register<MainScreen>("MainScreen");
    registry.Register<InGameScreen>("InGameScreen");
    registry.Register<WinScreen>("WinScreen");
    registry.Register<LoseScreen>("LoseScreen");
    registry.Register<InputHandler>("InputHandler");
    registry.Register<VirtualJoystick>("VirtualJoystick");
    registry.Register<MainCharacter>("MainCharacter");
    registry.Register<Goal>("Goal");
    registry.Register<GoalMarker>("GoalMarker");
    registry.Register<MuteToggle>("MuteToggle");
    registry.Register<ScreenIntro>("ScreenIntro");
    registry.Register<Enemy>("Enemy");
    registry.Register<PauseScreen>("PauseScreen");
    registry.Register<ReadyPrompt>("ReadyPrompt");
    registry.Register<LevelHint>("LevelHint");
    registry.Register<KeyCommands>("KeyCommands");
    registry.Register<Burrower>("Burrower");
}

}  // namespace tf
