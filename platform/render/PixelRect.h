#pragma once

namespace tf {

// A rectangle of the screen in pixels, origin at the bottom left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 720.0f;
    float height = 1280.0f;
};

}  // namespace tf
