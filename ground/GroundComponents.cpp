#include "ground/GroundComponents.h"

#include "ground/GroundMirror.h"
#include "ground/GroundNavigation.h"
#include "ground/Hole.h"
#include "ground/Liquid.h"
#include "ground/PolygonIntersection.h"
#include "platform/content/ComponentRegistry.h"

namespace tf {

void RegisterGroundComponents(ComponentRegistry& registry) {
    registry.Register<PolygonIntersection>("PolygonIntersection");
    registry.Register<Hole>("Hole");
    registry.Register<Liquid>("Liquid");
    registry.Register<GroundMirror>("GroundMirror");
    registry.Register<GroundNavigation>("GroundNavigation");
}

}  // namespace tf
