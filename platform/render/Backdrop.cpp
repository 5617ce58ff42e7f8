#include "platform/render/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/drawing/Bitmap.h"
#include "platform/fields/FieldTable.h"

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
    return middle +
           size * (0.6f * std::sin(6.3f * x + shift) + 0.4f * std::sin(15.1f * x + 2.0f * shift));
}

}  // namespace

const FieldTable& Backdrop::Fields() {
    using B = Backdrop;
    static const FieldTable table = FieldTable::Of<B>(
        Field("top", &B::top), Field("bottom", &B::bottom), Field("farHills", &B::farHills),
        Field("nearHills", &B::nearHills), Field("farHeight", &B::farHeight),
        Field("nearHeight", &B::nearHeight), Field("hillSize", &B::hillSize));
    return table;
}

std::size_t Backdrop::Fingerprint() const {
    std::size_t seed = 0;
    auto mix = [&seed](float value) {
        seed ^= std::hash<float>{}(value) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    };
    for (const Colour& colour : {top, bottom, farHills, nearHills}) {
        mix(colour.r);
        mix(colour.g);
        mix(colour.b);
    }
    mix(farHeight);
    mix(nearHeight);
    mix(hillSize);
    return seed;
}

void Backdrop::Paint(Bitmap& into) const {
    const int width = into.Width();
    const int height = into.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    std::vector<float> far(static_cast<std::size_t>(width));
    std::vector<float> near(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        far[static_cast<std::size_t>(x)] = Hill(u, farHeight, hillSize, 0.7f);
        near[static_cast<std::size_t>(x)] = Hill(u, nearHeight, hillSize * 0.8f, 2.9f);
    }
    auto& pixels = into.Pixels();
    for (int row = 0; row < height; ++row) {
        // Rows count from the top; the hills from the bottom.
        const float up = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        const Bitmap::Pixel sky =
            PixelOf(Colour{bottom.r + (top.r - bottom.r) * up, bottom.g + (top.g - bottom.g) * up,
                           bottom.b + (top.b - bottom.b) * up, 1.0f});
        const Bitmap::Pixel farPixel = PixelOf(farHills);
        const Bitmap::Pixel nearPixel = PixelOf(nearHills);
        Bitmap::Pixel* line = pixels.data() + static_cast<std::size_t>(row) * width;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(x);
            line[x] = up < near[i] ? nearPixel : (up < far[i] ? farPixel : sky);
        }
    }
}

}  // namespace tf
