/*
 * Registers ActionsSequence as a component and four record kinds under the base Action; the quoted
 * strings are the names content uses, so changing one breaks content that holds it.
 */
#include "helpers/HelpersComponents.h"

#include "helpers/ActionsSequence.h"
#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/RecordRegistry.h"

namespace tf {

void RegisterHelpersComponents(ComponentRegistry& components, RecordRegistry& records) {
    components.Register<ActionsSequence>();
    records.Register<StateAction, Action>("StateAction");
    records.Register<MaterialsChangeAction, Action>("MaterialsChangeAction");
    records.Register<AnimationAction, Action>("AnimationAction");
    records.Register<EventAction, Action>("EventAction");
}

}  // namespace tf
