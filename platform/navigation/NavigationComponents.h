#pragma once

namespace tf {

class ComponentRegistry;

// The navigation components content can name.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace tf
