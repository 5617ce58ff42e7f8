/*
 * Bakes one tinted tile from a texture and repeats it over a block of columns and rows. The
 * constructor checks its input, settles the tile size and allocates the sheet before it calls
 * Fill, which relies on all three and also finds out whether the result is opaque. SheetUV then
 * maps tile coordinates into the finished sheet.
 */
#include "platform/drawing/TiledSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tf {
namespace {

// Tiny textures are enlarged: SDL's software renderer draws a textured rectangle as a scaled copy
// that drops the last texel row and column, which only shows when a tile has very few.
constexpr int MinTileSide = 64;

int TileSide(int textureSide, int tiles) {
    const int wanted = std::max(textureSide, MinTileSide);
    // A 256-pixel texture keeps its size over 4 tiles, where 512 would be allowed, but over 100
    // tiles it shrinks to 2048 / 100 = 20 pixels each.
    return std::clamp(TiledSheet::MaxSide / std::max(tiles, 1), 1, wanted);
}

std::uint8_t Tinted(std::uint8_t channel, float tint) {
    // The clamped tint keeps the product within 0 to 255, so the cast below cannot wrap.
    const float value = static_cast<float>(channel) * std::clamp(tint, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(value));
}

}  // namespace

bool TiledSheet::Fits(const TileRange& range) {
    return range.Columns() > 0 && range.Rows() > 0 && range.Columns() <= MaxSide &&
           range.Rows() <= MaxSide;
}

TiledSheet::TiledSheet(const Bitmap& texture, Colour tint, const TileRange& range, Vec2 tileSize)
    : range_(range), tint_(tint) {
    // Fits also rules out zero columns or rows, which the divisions below depend on.
    if (!Fits(range) || texture.Empty()) {
        throw std::invalid_argument("a tiled sheet needs a texture and a range that fits");
    }
    tileWidth_ = TileSide(texture.Width(), range.Columns());
    tileHeight_ = TileSide(texture.Height(), range.Rows());
    // A tileSize under one pixel on either axis leaves the computed sizes in place. Otherwise
    // fractions are dropped and the sheet limit still applies.
    if (tileSize.x >= 1.0f && tileSize.y >= 1.0f) {
        tileWidth_ = std::min(static_cast<int>(tileSize.x), MaxSide / range.Columns());
        tileHeight_ = std::min(static_cast<int>(tileSize.y), MaxSide / range.Rows());
    }
    if (tileWidth_ < 1 || tileHeight_ < 1) {
        throw std::invalid_argument("a tiled sheet's tiles need at least one pixel");
    }
    sheet_ = Bitmap(tileWidth_ * range.Columns(), tileHeight_ * range.Rows());
    Fill(texture);
}

void TiledSheet::Fill(const Bitmap& texture) {
    // One tile, sampled to the tile's size (nearest pixel), then repeated.
    std::vector<Bitmap::Pixel> tile(static_cast<std::size_t>(tileWidth_) * tileHeight_);
    for (int row = 0; row < tileHeight_; ++row) {
        // Integer division keeps the source row below the texture's height: 2 rows spread over 64
        // use row 0 for 0 to 31 and row 1 for 32 to 63.
        const int sourceRow = row * texture.Height() / tileHeight_;
        for (int x = 0; x < tileWidth_; ++x) {
            Bitmap::Pixel pixel = texture.At(x * texture.Width() / tileWidth_, sourceRow);
            pixel = {Tinted(pixel.r, tint_.r), Tinted(pixel.g, tint_.g), Tinted(pixel.b, tint_.b),
                     Tinted(pixel.a, tint_.a)};
            // Alpha is tested after tinting, so a see-through tint can clear this flag even for a
            // solid texture. TextureCache turns blending on for a tiled sheet when it is false.
            opaque_ = opaque_ && pixel.a == 255;
            tile[static_cast<std::size_t>(row) * tileWidth_ + x] = pixel;
        }
    }
    auto& pixels = sheet_.Pixels();
    const auto width = static_cast<std::size_t>(sheet_.Width());
    for (int row = 0; row < sheet_.Height(); ++row) {
        // The modulo starts the tile afresh at each tile border. Sampling and tinting were done
        // once, so the repeats are plain row copies.
        const auto* source = tile.data() + static_cast<std::size_t>(row % tileHeight_) * tileWidth_;
        auto* line = pixels.data() + static_cast<std::size_t>(row) * width;
        for (int column = 0; column < range_.Columns(); ++column) {
            std::copy(source, source + tileWidth_, line + column * tileWidth_);
        }
    }
}

Vec2 TiledSheet::SheetUV(Vec2 uv) const {
    const float u = (uv.x - static_cast<float>(range_.x0)) / static_cast<float>(range_.Columns());
    const float v = (uv.y - static_cast<float>(range_.y0)) / static_cast<float>(range_.Rows());
    // Bitmap rows run downwards, so v is turned over: in a range of rows 0 to 4, v = 1 gives 0.25
    // and ends as 0.75.
    return Vec2(std::clamp(u, 0.0f, 1.0f), std::clamp(1.0f - v, 0.0f, 1.0f));
}

}  // namespace tf
