/*
 * Registers the Animator and Rig components with the registry it is given.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/fields/ComponentRegistry.h"

namespace tf {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator, Rig>();
}

}  // namespace tf
