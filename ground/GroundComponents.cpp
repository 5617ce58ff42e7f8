/*
 * Hands the ground's seven component types to the registry in a single call; a new ground
 * component must join this list to be registered with them.
 */
#include "ground/GroundComponents.h"

#include "ground/GroundMirror.h"
#include "ground/GroundNavigation.h"
#include "ground/GroundRim.h"
#include "ground/Hole.h"
#include "ground/Liquid.h"
#include "ground/LiquidSurface.h"
#include "ground/PolygonIntersection.h"
#include "platform/fields/ComponentRegistry.h"

namespace tf {

void RegisterGroundComponents(ComponentRegistry& registry) {
    registry.Register<PolygonIntersection, Hole, Liquid, GroundMirror, GroundNavigation, GroundRim,
                      LiquidSurface>();
}

}  // namespace tf
