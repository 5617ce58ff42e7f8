/*
 * Instantiates contact delivery where the collider and body types are complete.
 */
#include "platform/physics2d/internal/ContactWorld2D.h"

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

template class ContactDelivery<ContactWorld2D>;

}  // namespace tf
