/*
 * Fills the screen with a sky gradient and two layers of hills, painted on the CPU into a bitmap.
 * Draw hands that bitmap to the backend, which keeps it under this object's address, so later
 * frames only ask for the kept picture. The stored size and fingerprint tell whether the kept
 * picture still matches. KeepPicture has to come before the DrawPicture call that shows a new
 * painting.
 */
#include "platform/drawing/BackdropDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/render/Backdrop.h"

namespace tf {
namespace {

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Bitmap::Pixel PixelOf(const Colour& colour) {
    return Bitmap::Pixel{Byte(colour.r), Byte(colour.g), Byte(colour.b), 255};
}

// A hill line: the sum of two slow waves, x and the result as fractions of the screen.
float Hill(float x, float middle, float size, float shift) {
    // The weights 0.6 and 0.4 add up to 1, so the line stays within `size` of `middle`: 0.3 and
    // 0.1 keep it between 0.2 and 0.4.
    return middle +
           size * (0.6f * std::sin(6.3f * x + shift) + 0.4f * std::sin(15.1f * x + 2.0f * shift));
}

// Paints the backdrop into the bitmap, filling it.
void Paint(const Backdrop& backdrop, Bitmap& into) {
    const int width = into.Width();
    const int height = into.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // Hill heights depend on the column alone, so they are worked out once here instead of for
    // every pixel.
    std::vector<float> far(static_cast<std::size_t>(width));
    std::vector<float> near(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        far[static_cast<std::size_t>(x)] = Hill(u, backdrop.farHeight, backdrop.hillSize, 0.7f);
        near[static_cast<std::size_t>(x)] =
            Hill(u, backdrop.nearHeight, backdrop.hillSize * 0.8f, 2.9f);
    }
    auto& pixels = into.Pixels();
    for (int row = 0; row < height; ++row) {
        // Rows count from the top; the hills from the bottom.
        const float up = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        // `up` is taken at the row's centre, so with 4 rows it runs from 0.875 down to 0.125 and
        // the sky needs one colour per row.
        const Bitmap::Pixel sky =
            PixelOf(Colour{backdrop.bottom.r + (backdrop.top.r - backdrop.bottom.r) * up,
                           backdrop.bottom.g + (backdrop.top.g - backdrop.bottom.g) * up,
                           backdrop.bottom.b + (backdrop.top.b - backdrop.bottom.b) * up, 1.0f});
        const Bitmap::Pixel farPixel = PixelOf(backdrop.farHills);
        const Bitmap::Pixel nearPixel = PixelOf(backdrop.nearHills);
        Bitmap::Pixel* line = pixels.data() + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(x);
            // The near hills are tested first, so they cover the far ones wherever both reach this
            // height.
            line[x] = up < near[i] ? nearPixel : (up < far[i] ? farPixel : sky);
        }
    }
}

}  // namespace

bool BackdropDrawing::Draw(const Scene& scene, DrawingBackend& backend) {
    const Backdrop* backdrop = nullptr;
    for (const Backdrop* found : scene.FindComponentsOfType<Backdrop>()) {
        if (found->IsActiveAndEnabled()) {
            backdrop = found;
            break;
        }
    }
    if (backdrop == nullptr) {
        return false;
    }
    const Vec2 screen = backend.Fit().ReferenceSize();
    // Rounding up keeps a fractional size covered: 100.2 pixels become 101.
    const Vec2 device = glm::ceil(screen * backend.Fit().Scale());
    const int width = std::max(1, static_cast<int>(device.x));
    const int height = std::max(1, static_cast<int>(device.y));
    const std::size_t fingerprint = backdrop->Fingerprint();
    const PixelRect whole{0.0f, 0.0f, screen.x, screen.y};
    // The stored width starts at 0 while `width` is at least 1, so the first call always paints.
    const bool same = width == width_ && height == height_ && fingerprint == fingerprint_;
    // A backend that keeps no picture for us (a new target) gets it painted afresh.
    if (same && backend.DrawPicture(this, whole, false)) {
        return true;
    }
    Bitmap painted(width, height);
    Paint(*backdrop, painted);
    backend.KeepPicture(this, painted);
    width_ = width;
    height_ = height;
    fingerprint_ = fingerprint;
    return backend.DrawPicture(this, whole, false);
}

}  // namespace tf
