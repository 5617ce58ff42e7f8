#pragma once

namespace tf {

class ComponentRegistry;

// Names the animation components for content: "Animator", "Rig".
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace tf
