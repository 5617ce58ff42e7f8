#include "platform/render/RenderComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/FluidRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UprightVisual.h"

namespace tf {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ShapeRenderer>("ShapeRenderer");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<UprightVisual>("UprightVisual");
    registry.Register<Backdrop>("Backdrop");
    registry.Register<FluidRenderer>("FluidRenderer");
}

}  // namespace tf
