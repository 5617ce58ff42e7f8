#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShapeRenderer.h"

namespace tf {

// The outline of a shape renderer's shape in its object's own units, centred on the origin and
// counter-clockwise with y up: a circle of diameter size.x, a box of size, or a capsule of size
// (round ends across its shorter side). Every outline is convex, so a fan fills it.
class ShapeOutline {
public:
    // Replaces `into` with the outline; `segments` points make a full circle (at least 8).
    static void Build(ShapeRenderer::Shape shape, Vec2 size, int segments, std::vector<Vec2>& into);
    // Enough segments for a round edge of this many screen pixels across to look round.
    static int SegmentsFor(float screenRadius);

private:
    static void AddArc(std::vector<Vec2>& into, Vec2 centre, float radius, float fromAngle,
                       int segments);
};

}  // namespace tf
