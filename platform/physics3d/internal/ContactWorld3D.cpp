/*
 * Holds the one instantiation of contact delivery for 3D contacts.
 */
#include "platform/physics3d/internal/ContactWorld3D.h"

#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/RigidBody3D.h"

namespace tf {

template class ContactDelivery<ContactWorld3D>;

}  // namespace tf
