/*
 * Builds a field table that adds nothing to the one from Renderer.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& MeshRenderer::Fields() {
    static const FieldTable table = FieldTable::Extend<MeshRenderer, Renderer>();
    return table;
}

}  // namespace tf
