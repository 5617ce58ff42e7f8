#pragma once

#include <filesystem>
#include <span>

#include "platform/core/Math.h"
#include "platform/drawing/CoverageSpans.h"
#include "platform/drawing/SdlHandle.h"

namespace tf {

class TextureCache;

// Draws textured triangles whose texture runs straight along the device's axes (the unturned
// ground) as runs of pixel rows, each copied from a strip of the texture. SDL's software
// renderer fills textured triangles at several nanoseconds a pixel but copies rows almost for
// free, which makes the difference between a slow and a smooth frame on a full screen of
// ground.
class RowTiling {
public:
    // False, with nothing drawn, when the triangles do not suit (turned, perspective, uv that
    // are not positions, a see-through texture, tiles too large): draw them as triangles.
    // `clip`: left, top, right, bottom device pixels (right and bottom excluded).
    bool Draw(SDL_Renderer* renderer, TextureCache& textures, const std::filesystem::path& file,
              Colour tint, std::span<const Vec2> devices, std::span<const Vec2> uvs,
              std::span<const int> indices, const int (&clip)[4]);

private:
    CoverageSpans spans_;
};

}  // namespace tf
