#pragma once

namespace tf {

class ComponentRegistry;

// Names the ground's components for content: "PolygonIntersection", "Hole" and "Liquid".
void RegisterGroundComponents(ComponentRegistry& registry);

}  // namespace tf
