#pragma once

namespace tf {

class ComponentRegistry;

// The tuning panel, its rows and the hook that hands it the gameplay manager.
void RegisterTuningComponents(ComponentRegistry& registry);

}  // namespace tf
