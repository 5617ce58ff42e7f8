#pragma once

#include "platform/core/Math.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/TileRange.h"

namespace tf {

// A texture laid out again and again over a block of tiles, with a tint multiplied in. SDL draws
// textured triangles only with coordinates inside 0..1 and without repeating, while the ground's
// coordinates are its local positions and run over many tiles: drawing the ground through one
// sheet that holds all its tiles keeps it a single call. Baking the tint in keeps the software
// renderer on its fast path (it is several times slower when it modulates every pixel).
class TiledSheet {
public:
    // The largest side a sheet gets; tiles shrink to stay inside it.
    static constexpr int MaxSide = 2048;

    // Whether a range is small enough for a sheet (at least one pixel a tile).
    static bool Fits(const TileRange& range);

    // `range` must fit (std::invalid_argument otherwise) and the texture must not be empty.
    // Tiles get a size of their own choosing, or `tileSize` pixels when given (drawing row by
    // row copies them pixel for pixel, so they match the screen's pixels per tile).
    TiledSheet(const Bitmap& texture, Colour tint, const TileRange& range, Vec2 tileSize = {});

    const Bitmap& Pixels() const { return sheet_; }
    const TileRange& Range() const { return range_; }
    Colour Tint() const { return tint_; }
    int TileWidth() const { return tileWidth_; }
    int TileHeight() const { return tileHeight_; }
    bool Opaque() const { return opaque_; }

    // Texture coordinates in tiles (v up) to the sheet's own 0..1 (v down), clamped into it.
    Vec2 SheetUV(Vec2 uv) const;

private:
    void Fill(const Bitmap& texture);

    TileRange range_;
    Colour tint_;
    int tileWidth_ = 1;
    int tileHeight_ = 1;
    bool opaque_ = true;
    Bitmap sheet_;
};

}  // namespace tf
