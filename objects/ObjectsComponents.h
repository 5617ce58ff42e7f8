#pragma once

namespace tf {

class ComponentRegistry;

// Names the level objects' components for content.
void RegisterObjectsComponents(ComponentRegistry& components);

}  // namespace tf
