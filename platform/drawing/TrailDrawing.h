#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/drawing/DrawVertex.h"

namespace tf {

class DrawingBackend;
class ScreenProjection;
class TrailRenderer;

// Draws trail renderers: a band through their points, width times widthMultiplier wide, in the
// material's colour, fading out towards the oldest point as it ages.
class TrailDrawing {
public:
    // `now`: the scaled game time the points' ages are measured against.
    void Draw(const TrailRenderer& renderer, const ScreenProjection& view, double now,
              DrawingBackend& backend);

private:
    struct Spot {
        Vec2 screen;
        float halfWidth;
        float alpha;
    };

    void Collect(const TrailRenderer& renderer, const ScreenProjection& view, double now);
    void BuildBand(Colour colour);

    std::vector<Spot> spots_;
    std::vector<Vec2> sides_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tf
