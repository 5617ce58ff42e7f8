#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelRect.h"

namespace tf {

class DrawingBackend;
class FluidRenderer;
class ScreenProjection;

// Draws fluid renderers: splats their discs into a field of screen cells over the discs' reach
// (held to the screen), sorts every cell into outside, edge, body or highlight, and fills the
// runs of each kind along each row of cells, one call per kind.
class FluidDrawing {
public:
    enum Kind { Outside, Edge, Body, Highlight };

    void Draw(const FluidRenderer& renderer, const ScreenProjection& view, const PixelRect& screen,
              DrawingBackend& backend);

    // For tests: the kind of every cell of the last drawing, rows from the bottom, and where
    // its cells lie (screen pixels).
    const std::vector<unsigned char>& Kinds() const { return kinds_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    Vec2 Origin() const { return origin_; }
    float CellPixels() const { return cell_; }

private:
    void Splat();
    void Classify(const FluidRenderer& renderer);
    void Emit();

    std::vector<Vec3> screenDiscs_;
    std::vector<float> field_;
    std::vector<unsigned char> kinds_;
    std::array<std::vector<PixelRect>, 4> runs_;
    int columns_ = 0;
    int rows_ = 0;
    Vec2 origin_{0.0f};
    float cell_ = 1.0f;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace tf
