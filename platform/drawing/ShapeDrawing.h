#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/drawing/DrawVertex.h"

namespace tf {

class DrawingBackend;
class ScreenProjection;
class ShapeRenderer;

// Draws shape renderers: their outline filled in the material's main colour, placed, turned and
// scaled by the object's transform.
class ShapeDrawing {
public:
    void Draw(const ShapeRenderer& renderer, const ScreenProjection& view, DrawingBackend& backend);

private:
    // Circles that stay round on screen go as one sprite; false when this one cannot.
    static bool DrawAsCircle(const ShapeRenderer& renderer, const Mat4& localToWorld,
                             const ScreenProjection& view, Vec2 centre, Colour colour,
                             DrawingBackend& backend);

    std::vector<Vec2> outline_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tf
