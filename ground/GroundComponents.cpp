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
    registry.Register<PolygonIntersection>("PolygonIntersection");
    registry.Register<Hole>("Hole");
    registry.Register<Liquid>("Liquid");
    registry.Register<GroundMirror>("GroundMirror");
    registry.Register<GroundNavigation>("GroundNavigation");
    registry.Register<GroundRim>("GroundRim");
    registry.Register<LiquidSurface>("LiquidSurface");
}

}  // namespace tf
