#pragma once

namespace tf {

class ComponentRegistry;
class RecordRegistry;

// Names the helpers' components and action kinds for content.
void RegisterHelpersComponents(ComponentRegistry& components, RecordRegistry& records);

}  // namespace tf
