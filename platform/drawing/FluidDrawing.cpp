/*
 * Draws a fluid as a sum of soft discs sampled on a grid of square screen cells. Draw projects the
 * discs and sizes the grid, then Splat, Classify and Emit must run in that order, as each reads
 * what the one before left in the members: discs become field values, field values become kinds,
 * kinds become rectangles. The grid covers only the part of the screen the discs reach, so its
 * origin and size change from call to call. Cell row 0 is the lowest on screen.
 */
#include "platform/drawing/FluidDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/render/FluidRenderer.h"

namespace tf {
namespace {

// Beyond this many cells a side the field is not drawn: a cell size that tiny is a content slip.
constexpr int MaxCells = 2048;

// Falls back to the nearest earlier slot that has a material, so one material can colour the whole
// fluid. With two materials, slot 2 starts at index min(3, 2) - 1 = 1, then tries 0.
Colour SlotColour(const FluidRenderer& renderer, std::size_t slot) {
    const auto& materials = renderer.sharedMaterials;
    for (std::size_t i = std::min(slot + 1, materials.size()); i-- > 0;) {
        if (materials[i]) {
            return materials[i]->colour;
        }
    }
    return Colour{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

void FluidDrawing::Draw(const FluidRenderer& renderer, const ScreenProjection& view,
                        const PixelRect& screen, DrawingBackend& backend) {
    kinds_.clear();
    columns_ = rows_ = 0;
    const float depth = view.Depth(renderer.GetTransform().Position());
    // Written as negated comparisons so that NaN sizes are turned away too.
    if (renderer.discs.empty() || !view.Visible(depth) || !(renderer.cellSize > 0.0f) ||
        !(renderer.reach > 0.0f)) {
        return;
    }
    pixelsPerUnit_ = view.PixelsPerUnit(depth);
    cell_ = renderer.cellSize * pixelsPerUnit_;
    if (!(cell_ >= 0.5f)) {
        return;
    }
    // The screen pixels the discs reach, held to the screen.
    Vec2 low(screen.x + screen.width, screen.y + screen.height);
    // The bounds start inside out, so discs wholly off the screen leave high at or below low and
    // nothing is drawn.
    Vec2 high(screen.x, screen.y);
    screenDiscs_.clear();
    for (const Vec3& disc : renderer.discs) {
        const Vec3 at = view.Project(Vec3(disc.x, disc.y, renderer.GetTransform().Position().z));
        // The disc's z is its radius, not a depth; its sign is ignored.
        const float reach = std::abs(disc.z) * renderer.reach * pixelsPerUnit_;
        screenDiscs_.emplace_back(at.x, at.y, reach);
        low = glm::min(low, Vec2(at) - reach);
        high = glm::max(high, Vec2(at) + reach);
    }
    low = glm::max(low, Vec2(screen.x, screen.y));
    high = glm::min(high, Vec2(screen.x + screen.width, screen.y + screen.height));
    if (high.x <= low.x || high.y <= low.y) {
        return;
    }
    origin_ = low;
    // Rounded up so a partly covered last cell counts: 101 pixels at 4 a cell give 26 columns.
    columns_ = std::min(MaxCells, static_cast<int>(std::ceil((high.x - low.x) / cell_)));
    rows_ = std::min(MaxCells, static_cast<int>(std::ceil((high.y - low.y) / cell_)));
    Splat();
    Classify(renderer);
    Emit();
    // The body first, so the edge and the highlight lie on it.
    backend.FillRects(runs_[Body], SlotColour(renderer, 0));
    backend.FillRects(runs_[Edge], SlotColour(renderer, 1));
    backend.FillRects(runs_[Highlight], SlotColour(renderer, 2));
}

void FluidDrawing::Splat() {
    field_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0f);
    for (const Vec3& disc : screenDiscs_) {
        const float reach = disc.z;
        if (!(reach > 0.0f)) {
            continue;
        }
        const float inverse = 1.0f / (reach * reach);
        // The half cell shift puts cell centres on whole numbers: with 4 pixel cells, a disc 10
        // pixels from the origin lands at 10 / 4 - 0.5 = 2, the middle of cell 2.
        const Vec2 centre = (Vec2(disc) - origin_) / cell_ - 0.5f;
        const float span = reach / cell_;
        const int x0 = std::max(0, static_cast<int>(std::ceil(centre.x - span)));
        const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(centre.x + span)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(centre.y - span)));
        const int y1 = std::min(rows_ - 1, static_cast<int>(std::floor(centre.y + span)));
        for (int y = y0; y <= y1; ++y) {
            const float dy = (static_cast<float>(y) - centre.y) * cell_;
            float* row = field_.data() + static_cast<std::size_t>(y) * columns_;
            for (int x = x0; x <= x1; ++x) {
                const float dx = (static_cast<float>(x) - centre.x) * cell_;
                // The falloff is (1 - d²/r²)²: 1 at the centre, 0.5625 at half the reach, 0 at the
                // rim. Overlapping discs add up, which is what melts them together.
                const float s = 1.0f - (dx * dx + dy * dy) * inverse;
                // Corners of the box lie beyond the reach, where s is negative and its square
                // would wrongly add to the field.
                if (s > 0.0f) {
                    row[x] += s * s;
                }
            }
        }
    }
}

void FluidDrawing::Classify(const FluidRenderer& renderer) {
    kinds_.assign(field_.size(), Outside);
    // The highlight's depth in cells, at least 1 so that a cell is not compared with itself. A
    // depth of 0.3 with cells of 0.1 looks 3 rows up.
    const int lift = std::max(
        1, static_cast<int>(std::lround(renderer.highlightDepth * pixelsPerUnit_ / cell_)));
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < columns_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * columns_ + x;
            const float value = field_[i];
            if (value < renderer.threshold) {
                continue;
            }
            const int above = y + lift;
            const bool open =
                above >= rows_ ||
                field_[static_cast<std::size_t>(above) * columns_ + x] < renderer.threshold;
            // Edge wins over highlight; a highlight is a cell inside the edge with no fluid `lift`
            // rows above it, or with the grid ending there.
            kinds_[i] = value < renderer.edgeThreshold ? Edge : (open ? Highlight : Body);
        }
    }
}

void FluidDrawing::Emit() {
    for (auto& runs : runs_) {
        runs.clear();
    }
    for (int y = 0; y < rows_; ++y) {
        const unsigned char* row = kinds_.data() + static_cast<std::size_t>(y) * columns_;
        int start = 0;
        // Goes one step past the last column to close the row's final run; the bounds test comes
        // first so that row[x] is not read there. Edge, Body, Body, Edge gives three rectangles.
        for (int x = 1; x <= columns_; ++x) {
            if (x < columns_ && row[x] == row[start]) {
                continue;
            }
            if (row[start] != Outside) {
                runs_[row[start]].push_back(PixelRect{origin_.x + static_cast<float>(start) * cell_,
                                                      origin_.y + static_cast<float>(y) * cell_,
                                                      static_cast<float>(x - start) * cell_,
                                                      cell_});
            }
            start = x;
        }
    }
}

}  // namespace tf
