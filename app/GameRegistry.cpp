/*
 * Hands the library's component registry to one registration function per module.
 * FieldsListing::Main and GameSession::LoadScene call it right after making their engine, before
 * they look up a type or load a scene, since names have to be registered before content can be
 * resolved against them.
 */
#include "app/GameRegistry.h"

#include "flow/FlowComponents.h"
#include "ground/GroundComponents.h"
#include "helpers/HelpersComponents.h"
#include "helpers/SingletonHelper.h"
#include "objects/ObjectsComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UIComponents.h"
#include "tuning/TuningComponents.h"

namespace tf {

void GameRegistry::Register(ContentLibrary& library) {
    SingletonHelper::InstallStartupHook();
    ComponentRegistry& components = library.Components();
    RegisterPhysics2DComponents(components);
    RegisterPhysics3DComponents(components);
    RegisterRenderComponents(components);
    RegisterUIComponents(components);
    RegisterAnimComponents(components);
    RegisterGroundComponents(components);
    // The helpers also receive the record registry, unlike the other modules here.
    RegisterHelpersComponents(components, library.Records());
    RegisterObjectsComponents(components);
    RegisterFlowComponents(components);
    RegisterTuningComponents(components);
}

}  // namespace tf
