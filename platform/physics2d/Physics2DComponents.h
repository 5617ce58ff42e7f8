#pragma once

namespace tf {

class ComponentRegistry;

// Names the 2D physics components for content: "RigidBody2D", "BoxCollider2D",
// "CircleCollider2D", "CapsuleCollider2D", "PolygonCollider2D", "EdgeCollider2D".
void RegisterPhysics2DComponents(ComponentRegistry& registry);

}  // namespace tf
