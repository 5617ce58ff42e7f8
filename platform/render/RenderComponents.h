#pragma once

namespace tf {

class ComponentRegistry;

// Names the drawing components for content: "MeshFilter", "MeshRenderer", "ShapeRenderer",
// "TrailRenderer", "Camera", "UprightVisual".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace tf
