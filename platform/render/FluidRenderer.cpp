/*
 * Builds the fluid's content field table: five tuning numbers on top of Renderer's fields. The
 * discs are not in it, so they come from code.
 */
#include "platform/render/FluidRenderer.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& FluidRenderer::Fields() {
    using F = FluidRenderer;
    static const FieldTable table = FieldTable::Extend<F, Renderer>(
        Field("cellSize", &F::cellSize), Field("reach", &F::reach),
        Field("threshold", &F::threshold), Field("edgeThreshold", &F::edgeThreshold),
        Field("highlightDepth", &F::highlightDepth));
    return table;
}

}  // namespace tf
