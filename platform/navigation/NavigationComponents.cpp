/*
 * Registers NavigationAgent with the component registry it is given, and nothing else.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/navigation/NavigationAgent.h"

namespace tf {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavigationAgent>();
}

}  // namespace tf
