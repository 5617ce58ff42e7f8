#pragma once

namespace tf {

class ComponentRegistry;

// Names the 3D physics components for content: "RigidBody3D", "BoxCollider3D",
// "SphereCollider3D", "CapsuleCollider3D", "MeshCollider3D".
void RegisterPhysics3DComponents(ComponentRegistry& registry);

}  // namespace tf
