/*
 * Draws small filled circles by copying cached textures. Draw turns the radius and colour into a
 * key, and Find returns the matching texture, rasterising and uploading it on first use. The
 * renderer is borrowed and has to outlive this object's textures. A pointer from Find lasts only
 * until a later call empties the full cache, so Draw uses it at once and does not keep it.
 */
#include "platform/drawing/CircleSprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/Bitmap.h"

namespace tf {
namespace {

// Levels use a handful of colours and sizes; past this many the set is made afresh.
constexpr std::size_t MaxSprites = 128;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A disc of the radius centred in a square of `side` pixels: a pixel is in where its centre is.
Bitmap Disc(float radius, int side, Bitmap::Pixel colour) {
    // The surroundings start with alpha 0, so blending leaves the target unchanged outside the
    // disc.
    Bitmap disc(side, side, Bitmap::Pixel{colour.r, colour.g, colour.b, 0});
    const float middle = static_cast<float>(side) * 0.5f;
    for (int row = 0; row < side; ++row) {
        for (int x = 0; x < side; ++x) {
            const Vec2 offset(static_cast<float>(x) + 0.5f - middle,
                              static_cast<float>(row) + 0.5f - middle);
            // Comparing squares avoids a square root. With radius 1.5 and side 6, the offset (0.5,
            // 0.5) gives 0.5 and is in; (1.5, 0.5) gives 2.5, above 2.25, and is out.
            if (glm::dot(offset, offset) <= radius * radius) {
                disc.Set(x, row, colour);
            }
        }
    }
    return disc;
}

}  // namespace

const CircleSprites::Sprite* CircleSprites::Find(int halfPixels, std::uint32_t colour) {
    const auto key = std::make_pair(halfPixels, colour);
    if (auto found = sprites_.find(key); found != sprites_.end()) {
        return &found->second;
    }
    if (sprites_.size() >= MaxSprites) {
        sprites_.clear();
    }
    const float radius = static_cast<float>(halfPixels) * 0.5f;
    // The side is even and leaves at least one clear pixel around the disc: 3 half pixels give
    // radius 1.5, rounded up to 2, and a side of 6.
    const int side = 2 * static_cast<int>(std::ceil(radius)) + 2;
    const Bitmap::Pixel pixel{
        static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour >> 16),
        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
    const Bitmap disc = Disc(radius, side, pixel);
    // RGBA32 means the byte order r, g, b, a on every platform, which matches the layout of
    // Bitmap::Pixel.
    Sprite sprite{SdlHandle<SDL_Texture>(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                           SDL_TEXTUREACCESS_STATIC, side, side)),
                  side};
    // Nothing is stored on failure, so the next request for this key tries again.
    if (!sprite.texture) {
        return nullptr;
    }
    SDL_UpdateTexture(sprite.texture.get(), nullptr, disc.Pixels().data(),
                      side * static_cast<int>(sizeof(Bitmap::Pixel)));
    SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
    // Map entries stay in place when others are added, so this address holds until the set is
    // cleared.
    return &sprites_.emplace(key, std::move(sprite)).first->second;
}

bool CircleSprites::Draw(Vec2 centre, float radius, Colour colour) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.0f) || radius > MaxRadius) {
        return false;
    }
    const std::uint32_t packed = static_cast<std::uint32_t>(Channel(colour.r)) << 24 |
                                 static_cast<std::uint32_t>(Channel(colour.g)) << 16 |
                                 static_cast<std::uint32_t>(Channel(colour.b)) << 8 |
                                 Channel(colour.a);
    // Radii snap to half pixels to limit the number of sprites: 3.3 doubles to 6.6, rounds to 7
    // and is drawn as 3.5.
    const Sprite* sprite = Find(static_cast<int>(std::lround(radius * 2.0f)), packed);
    if (sprite == nullptr) {
        return false;
    }
    const float half = static_cast<float>(sprite->side) * 0.5f;
    // The corner snaps to whole pixels and the target has the texture's own size, so the copy is
    // never scaled: centre 10.3 with side 6 starts at 7.
    const SDL_Rect target{static_cast<int>(std::lround(centre.x - half)),
                          static_cast<int>(std::lround(centre.y - half)), sprite->side,
                          sprite->side};
    SDL_RenderCopy(renderer_, sprite->texture.get(), nullptr, &target);
    return true;
}

}  // namespace tf
