/*
 * Registers the 3D rigid body and the four collider kinds in one call; a further 3D component has
 * to join this list to be registered with them.
 */
#include "platform/physics3d/Physics3DComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/CapsuleCollider3D.h"
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"

namespace tf {

void RegisterPhysics3DComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody3D, BoxCollider3D, SphereCollider3D, CapsuleCollider3D,
                      MeshCollider3D>();
}

}  // namespace tf
