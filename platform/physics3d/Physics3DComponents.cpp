#include "platform/physics3d/Physics3DComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace tf {

void RegisterPhysics3DComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody3D>("RigidBody3D");
    registry.Register<BoxCollider3D>("BoxCollider3D");
    registry.Register<SphereCollider3D>("SphereCollider3D");
    registry.Register<CapsuleCollider3D>("CapsuleCollider3D");
    registry.Register<MeshCollider3D>("MeshCollider3D");
}

}  // namespace tf
