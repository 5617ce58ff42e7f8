#pragma once

#include "platform/core/Math.h"

namespace tf {

// One corner of a triangle handed to the drawing backend.
struct DrawVertex {
    // Screen pixels, origin bottom left.
    Vec2 position{0.0f};
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Texture coordinates in tiles: 1 is one whole image, v runs up; any range (it repeats).
    Vec2 uv{0.0f};
};

}  // namespace tf
