#pragma once

namespace tf {

class ComponentRegistry;

// Names the animation components for content: "Animator".
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace tf
