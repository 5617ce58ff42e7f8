/*
 * Registers the drawing component types with the registry in a single call. A new component of
 * this kind needs its header included here and its type added to the list below.
 */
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
    registry.Register<MeshFilter, MeshRenderer, ShapeRenderer, TrailRenderer, Camera, UprightVisual,
                      Backdrop, FluidRenderer>();
}

}  // namespace tf
