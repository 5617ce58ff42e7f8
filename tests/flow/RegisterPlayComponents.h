#pragma once

#include "flow/FlowComponents.h"
#include "ground/GroundComponents.h"
#include "helpers/HelpersComponents.h"
#include "objects/ObjectsComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/render/RenderComponents.h"

namespace tf::testing {

// Every component kind a flow test's levels and scenes may name but the 3D ones: 2D physics,
// drawing, animation, the ground, the helpers, the objects and the flow's own.
inline void RegisterPlayComponents(ContentLibrary& library) {
    RegisterPhysics2DComponents(library.Components());
    RegisterRenderComponents(library.Components());
    RegisterAnimComponents(library.Components());
    RegisterGroundComponents(library.Components());
    RegisterHelpersComponents(library.Components(), library.Records());
    RegisterObjectsComponents(library.Components());
    RegisterFlowComponents(library.Components());
}

}  // namespace tf::testing
