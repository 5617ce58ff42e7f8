#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace tf {

// Draws a set of discs as one fluid: each disc spreads a soft bump into a field of small square
// cells, and the cells above `threshold` are the fluid's body. Near its border (below
// `edgeThreshold`) the fluid shows its edge, and just under its top surfaces a highlight.
// Materials: 0 the body, 1 the edge, 2 the highlight (a missing slot reuses the one before).
// Whoever owns the discs sets them every frame; drawn at this renderer's depth.
class FluidRenderer final : public Renderer {
public:
    static const FieldTable& Fields();

    // x, y (world) and radius (world units) of every disc.
    std::vector<Vec3> discs;
    // Side of a field cell, world units.
    float cellSize = 0.03f;
    // How far a disc's bump reaches, in radii.
    float reach = 2.4f;
    float threshold = 0.6f;
    float edgeThreshold = 0.85f;
    // How deep under a top surface the highlight goes, world units.
    float highlightDepth = 0.1f;
};

}  // namespace tf
