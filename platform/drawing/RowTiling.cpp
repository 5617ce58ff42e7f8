#include "platform/drawing/RowTiling.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/drawing/AxisMapping.h"
#include "platform/drawing/TextureCache.h"

namespace tf {
namespace {

// Tiles larger than this on screen are left to the triangle path.
constexpr float MaxTilePixels = 1024.0f;

float Fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

bool RowTiling::Draw(SDL_Renderer* renderer, TextureCache& textures,
                     const std::filesystem::path& file, Colour tint, std::span<const Vec2> devices,
                     std::span<const Vec2> uvs, std::span<const int> indices,
                     const int (&clip)[4]) {
    const auto mapping = AxisMapping::Fit(devices, uvs);
    // u must grow to the right and v upwards (device y runs down), as on an unturned ground.
    if (!mapping || mapping->scale.x <= 0.0f || mapping->scale.y >= 0.0f || tint.a < 1.0f) {
        return false;
    }
    const Vec2 tile = glm::round(1.0f / glm::abs(mapping->scale));
    if (tile.x < 1.0f || tile.y < 1.0f || tile.x > MaxTilePixels || tile.y > MaxTilePixels) {
        return false;
    }
    // Any row's run starts inside the first tile and is at most as wide as the clip.
    const int columns =
        static_cast<int>(std::ceil(static_cast<float>(clip[2] - clip[0]) / tile.x)) + 2;
    const auto strip = textures.StripOf(file, tint, tile, columns);
    if (strip.texture == nullptr || !strip.sheet->Opaque()) {
        return false;
    }
    spans_.Build(devices, indices, clip[0], clip[1], clip[2], clip[3]);
    const int tileWidth = strip.sheet->TileWidth();
    const int tileHeight = strip.sheet->TileHeight();
    for (std::size_t row = 0; row < spans_.RowCount(); ++row) {
        const int y = spans_.Top() + static_cast<int>(row);
        const float v = mapping->scale.y * (static_cast<float>(y) + 0.5f) + mapping->offset.y;
        // The strip's rows run down from the top of a tile, v up from its bottom.
        const int sourceRow =
            std::min(tileHeight - 1,
                     static_cast<int>((1.0f - Fraction(v)) * static_cast<float>(tileHeight)));
        for (const CoverageSpans::Span& span : spans_.Rows()[row]) {
            const float u =
                mapping->scale.x * (static_cast<float>(span.x0) + 0.5f) + mapping->offset.x;
            const int sourceX = std::min(
                tileWidth - 1, static_cast<int>(Fraction(u) * static_cast<float>(tileWidth)));
            const int width = span.x1 - span.x0;
            const SDL_Rect source{sourceX, sourceRow, width, 1};
            const SDL_Rect target{span.x0, y, width, 1};
            SDL_RenderCopy(renderer, strip.texture, &source, &target);
        }
    }
    return true;
}

}  // namespace tf
