#pragma once

namespace tf {

class ComponentRegistry;

// Names the ground's components for content: "PolygonIntersection", "Hole", "Liquid" and
// "GroundMirror".
void RegisterGroundComponents(ComponentRegistry& registry);

}  // namespace tf
