#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tf {

// One step of a dig probe, in world units: a cut, a finger's drag or a rebuild of the ground.
struct DigOp {
    enum class Kind { Circle, Line, Polygon, Drag, Rebuild };

    Kind kind = Kind::Rebuild;
    // Circle: the centre (one point). Line: start and end. Polygon: its outline. Drag: the
    // finger's positions, the first one pressed.
    std::vector<Vec2> points;
    // Circle and drag: the circle's radius. Line: the band's half-width.
    float radius = 0.0f;
    int sides = 30;
};

}  // namespace tf
