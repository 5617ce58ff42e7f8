#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/Math.h"
#include "platform/drawing/SdlHandle.h"

namespace tf {

// Small filled circles (droplets) as ready-made textures, one per size and colour, copied into
// place. SDL's software renderer spends a fixed cost on every triangle, so a droplet copied as
// one picture costs a fraction of the fan of triangles it would otherwise take.
class CircleSprites {
public:
    // Circles up to this radius, in device pixels, are drawn from sprites.
    static constexpr float MaxRadius = 32.0f;

    explicit CircleSprites(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Draws the circle (device pixels, centre and radius); false when it is too large.
    bool Draw(Vec2 centre, float radius, Colour colour);

private:
    struct Sprite {
        SdlHandle<SDL_Texture> texture;
        int side = 0;
    };

    const Sprite* Find(int halfPixels, std::uint32_t colour);

    SDL_Renderer* renderer_;
    // By radius in half pixels and packed RGBA.
    std::map<std::pair<int, std::uint32_t>, Sprite> sprites_;
};

}  // namespace tf
