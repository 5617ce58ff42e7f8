#pragma once

namespace tf {

class ComponentRegistry;

// Names the level flow's components for content: "GameplayManager", "UIManager", the four
// screens, "InputHandler", "VirtualJoystick", "MainCharacter", "Goal" and "Enemy".
void RegisterFlowComponents(ComponentRegistry& registry);

}  // namespace tf
