/*
 * Assigns the whole materials list to the renderer in one step, an empty list included; when the
 * reference yields no renderer, Invoke() does nothing.
 */
#include "helpers/MaterialsChangeAction.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& MaterialsChangeAction::Fields() {
    static const FieldTable table = FieldTable::Extend<MaterialsChangeAction, Action>(
        Field("renderer", &MaterialsChangeAction::renderer),
        Field("materials", &MaterialsChangeAction::materials));
    return table;
}

void MaterialsChangeAction::Invoke() {
    if (Renderer* target = renderer.Get()) {
        target->sharedMaterials = materials;
    }
}

}  // namespace tf
