/*
 * Hands the 2D rigid body and the five concrete collider types to the component registry in one
 * call; Collider2D is absent from the list, being abstract and so impossible to create.
 */
#include "platform/physics2d/Physics2DComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

void RegisterPhysics2DComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody2D, BoxCollider2D, CircleCollider2D, CapsuleCollider2D,
                      PolygonCollider2D, EdgeCollider2D>();
}

}  // namespace tf
